// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include "common/numbers.h"

#include "conversion/conversion.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {
namespace {

// A unit by its list text (letter case ignored) or by its position in the list.
int unitIndex(const QString& word)
{
    const QStringList names = ConversionUnitNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(word, Qt::CaseInsensitive) == 0)
            return i;
    bool ok = false;
    const int n = word.toInt(&ok);
    return ok && n >= 0 && n < names.size() ? n : -1;
}

} // namespace

int RunConvert(CliContext& ctx, const QStringList& args)
{
    if (args.size() != 3) {
        ctx.err << UsageLine(u"convert"_s) << "\nunits: " << ConversionUnitNames().join(u", ") << '\n';
        return ExitUsage;
    }
    // The amount in the C form or the current locale's ("1,5" under German); the
    // conversion then reads the C form.
    const std::optional<double> typed = numbers::ReadNumber(args[0]);
    const QString amount = typed ? numbers::WriteNumber(*typed) : args[0];
    const ConversionOutcome outcome = Convert(amount, unitIndex(args[1]), unitIndex(args[2]));
    if (!outcome.ok) {
        PrintError(ctx.err, outcome.message);
        return ExitFailure;
    }
    ctx.out << outcome.result << '\n';
    return ExitOk;
}

const CliRegistration kConvertCommand{
    {u"convert", u"AMOUNT FROM TO", u"convert an amount between units", 70, RunConvert}};

} // namespace qfx::cli
