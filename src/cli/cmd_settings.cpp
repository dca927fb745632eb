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

    const settings::MainSettings s = settings::ReadMainSettings(*db);
    ctx.out << settings::KeyHiIng() << '\t' << settings::FormatOnOff(s.highlightMissing) << '\n';
    ctx.out << settings::KeyHighlight() << '\t' << s.highlightColor << '\n';
    ctx.out << settings::KeyRemView() << '\t' << settings::FormatOnOff(s.rememberView) << '\n';
    ctx.out << settings::KeyMeas() << '\t' << (s.metricMeasures ? "Metric" : "English") << '\n';
    ctx.out << settings::KeyView() << '\t' << s.viewLetter << '\n';

    // The price worksheet's own starting values stand in for missing rows.
    const std::pair<QString, QString> prices[] = {
        {settings::KeyMarkupOpt(), QStringLiteral("Cost")}, {settings::KeyMarkupPct(), QStringLiteral("0")},
        {settings::KeyApplyZero(), QStringLiteral("False")}, {settings::KeyRoundTo(), QStringLiteral(" 0")},
        {settings::KeyMinPrice(), QStringLiteral("None")},
    };
    for (const auto& [key, fallback] : prices)
        ctx.out << key << '\t' << settings::ReadSetting(*db, key, fallback) << '\n';
    return ExitOk;
}

const CliRegistration kSettingsCommand{{u"settings", u"", u"print every setting as the program reads it", 20, RunSettings}};

} // namespace qfx::cli
