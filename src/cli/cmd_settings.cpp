// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli settings: every setting as the program reads it, one "Key<TAB>value" line
// each. The start-up settings are shown as read (a missing row gives its default, any
// "HiIng" or "RemView" text but "0" reads as 1, any "Meas" but "Metric" as English); the
// price settings are text the price worksheet reads as it is, and a missing row shows the
// value the worksheet starts with.

#include "cli/commands.h"

#include "database/settings.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

int RunSettings(CliContext& ctx, const QStringList& args)
{
    if (!args.isEmpty()) {
        ctx.err << UsageLine(u"settings"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;

    // A settings table that cannot be read is reported, as the window refuses such a file;
    // its defaults are never printed as if they were the settings.
    const auto unreadable = [&ctx](const Error& e) {
        PrintError(ctx.err, QStringLiteral("the settings cannot be read: "), e);
        return ExitFailure;
    };
    const Result<settings::MainSettings> loaded = settings::LoadMainSettings(*db);
    if (!loaded)
        return unreadable(loaded.error());
    const settings::MainSettings& s = loaded.value();
    ctx.out << settings::KeyHiIng() << '\t' << settings::FormatOnOff(s.highlightMissing) << '\n';
    ctx.out << settings::KeyHighlight() << '\t' << s.highlightColor << '\n';
    ctx.out << settings::KeyRemView() << '\t' << settings::FormatOnOff(s.rememberView) << '\n';
    ctx.out << settings::KeyMeas() << '\t' << (s.metricMeasures ? "Metric" : "English") << '\n';
    ctx.out << settings::KeyView() << '\t' << s.viewLetter << '\n';

    // The price worksheet's own starting values stand in for missing rows.
    const std::pair<QString, QString> prices[] = {
        {settings::KeyMarkupOpt(), QStringLiteral("Cost")},  {settings::KeyMarkupPct(), QStringLiteral("0")},
        {settings::KeyApplyZero(), QStringLiteral("False")}, {settings::KeyRoundTo(), QStringLiteral(" 0")},
        {settings::KeyMinPrice(), QStringLiteral("None")},
    };
    for (const auto& [key, fallback] : prices) {
        const Result<std::optional<QString>> v = settings::LookupSetting(*db, key);
        if (!v)
            return unreadable(v.error());
        ctx.out << key << '\t' << v.value().value_or(fallback) << '\n';
    }
    return ExitOk;
}

const CliRegistration kSettingsCommand{
    {u"settings", u"", u"print every setting as the program reads it", 20, RunSettings}};

} // namespace qfx::cli
