// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli set KEY VALUE: stores one of the settings the options dialog writes, by the
// dialog's rules: "HiIng" and "RemView" 1 or 0 (also on/off), "Highlight" a colour as
// red + 256 × green + 65536 × blue or #RRGGBB, "Meas" Metric or English, "View" a view
// letter, written only into an existing "View" row (never added).

#include "cli/commands.h"

#include "database/settings.h"
#include "drinks/drinkviews.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

namespace {

// Blanks around the word and letter case do not matter, so " ON " is true. Anything outside the
// four words, such as "yes", gives nullopt and is refused by RunSet.
std::optional<bool> onOff(const QString& value)
{
    const QString v = value.trimmed().toLower();
    if (v == u"1" || v == u"on")
        return true;
    if (v == u"0" || v == u"off")
        return false;
    return std::nullopt;
}

// Accepts two notations and returns one number with red in the lowest byte. Text that fits neither
// gives nullopt.
std::optional<quint32> colour(const QString& value)
{
    const QString v = value.trimmed();
    bool ok = false;
    // Only "#" with six characters after it takes this path. "#FFF" goes on to the decimal
    // conversion, which rejects it because of the "#".
    if (v.startsWith(u'#') && v.size() == 7) {
        // Red and blue change places while green stays in the middle byte. For #FF8000, red is
        // 255, green 128 and blue 0, so the result is 255 + 256 x 128 = 33023.
        const uint rgb = v.mid(1).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        // #RRGGBB to red + 256 × green + 65536 × blue.
        return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }
    // Read as 64 bits so that negative and too large numbers still convert and are then turned
    // down by the range test: 16777215 passes, 16777216 does not.
    const qint64 n = v.toLongLong(&ok);
    if (!ok || n < 0 || n > 0xFFFFFF)
        return std::nullopt;
    return static_cast<quint32>(n);
}

int refused(CliContext& ctx, const QString& text)
{
    PrintError(ctx.err, text);
    ctx.err << UsageLine(u"set"_s) << '\n';
    return ExitUsage;
}

} // namespace

// The key selects a branch that checks the value and prepares the matching write; the database is
// opened only afterwards. A refused key or value therefore never touches it.
int RunSet(CliContext& ctx, const QStringList& args)
{
    if (args.size() != 2)
        return refused(ctx, u"Give a key and its value."_s);
    const QString& key = args[0];
    const QString& value = args[1];

    // Each branch below either sets this or returns. A new branch must do the same, since calling
    // an empty std::function throws.
    std::function<Status(db::Database&)> write;
    if (key.compare(settings::KeyHiIng(), Qt::CaseInsensitive) == 0 ||
        key.compare(settings::KeyRemView(), Qt::CaseInsensitive) == 0) {
        const std::optional<bool> on = onOff(value);
        if (!on)
            return refused(ctx, u"%1 takes 1 or 0."_s.arg(key));
        const bool highlight = key.compare(settings::KeyHiIng(), Qt::CaseInsensitive) == 0;
        // The checked value is captured by copy, and the optional is known to be filled because an
        // empty one was refused above.
        write = [on, highlight](db::Database& db) {
            return highlight ? settings::WriteHighlightMissing(db, *on) : settings::WriteRememberView(db, *on);
        };
    } else if (key.compare(settings::KeyHighlight(), Qt::CaseInsensitive) == 0) {
        const std::optional<quint32> c = colour(value);
        if (!c)
            return refused(ctx,
                           u"Highlight takes a colour: 0 to 16777215 (red + 256 x green + 65536 x blue) or #RRGGBB."_s);
        write = [c](db::Database& db) { return settings::WriteHighlightColor(db, *c); };
    } else if (key.compare(settings::KeyMeas(), Qt::CaseInsensitive) == 0) {
        // Metric and English are the only words accepted, in any letter case; the test for English
        // serves just to refuse everything else.
        const bool metric = value.compare(u"Metric"_s, Qt::CaseInsensitive) == 0;
        if (!metric && value.compare(u"English"_s, Qt::CaseInsensitive) != 0)
            return refused(ctx, u"Meas takes Metric or English."_s);
        write = [metric](db::Database& db) { return settings::WriteMetricMeasures(db, metric); };
    } else if (key.compare(settings::KeyView(), Qt::CaseInsensitive) == 0) {
        // Trimmed and upper-cased before the check, so the text that is checked is also the text
        // that is stored: " n " becomes "N".
        const QString letter = value.trimmed().toUpper();
        if (!views::ViewFromLetter(letter))
            return refused(ctx, u"View takes one of the letters N, L, G, A, M, C."_s);
        write = [letter, &ctx](db::Database& db) -> Status {
            // The row has to be looked for first, so that a database without one is left as it is.
            // The message is printed here, and the error code tells the caller that this has been
            // done.
            if (!settings::ReadSettingValue(db, settings::KeyView())) {
                ErrorLine(ctx.err) << "The database has no \"View\" row, so no view letter is stored.\n";
                return Error{ErrNoCurrentRow, u"no View row"_s};
            }
            return settings::SaveViewSetting(db, letter);
        };
    } else {
        return refused(ctx, u"The key must be one of HiIng, Highlight, RemView, View, Meas."_s);
    }

    std::unique_ptr<db::Database> db = ctx.openDatabase();
    if (!db)
        return ExitFailure;
    Status s = write(*db);
    if (!s) {
        // ErrNoCurrentRow stands for a failure already reported by the View branch, so it is not
        // printed twice. A new branch that returns this code must print its own message first.
        if (s.error().code != ErrNoCurrentRow)
            PrintError(ctx.err, s.error());
        return ExitFailure;
    }
    return ExitOk;
}

// The keys listed here, those in the last refusal message and the branches of RunSet are the same
// five and have to change together.
const CliRegistration kSetCommand{{u"set", u"KEY VALUE",
                                   u"store one setting of the options: HiIng 1|0, Highlight COLOUR, RemView 1|0,\n"
                                   u"View N|L|G|A|M|C (only into an existing View row), Meas Metric|English",
                                   21, RunSet}};

} // namespace qfx::cli
