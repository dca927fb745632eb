// SPDX-License-Identifier: GPL-3.0-or-later
#include "cabinet/liqfile.h"

#include "common/checkedfile.h"

#include "cabinet/cabinet.h"
#include "common/textfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace qfx::cabinet {

// Converts between ingredient IDs and the text of a saved list, in memory and on disk. Reading
// decodes the bytes, cuts them at line feeds and returns trimmed strings without checking that
// they are numbers, so that is left to the caller. Writing formats the IDs and passes the text
// through a CheckedFile. The remaining functions supply fixed texts for file dialogs.
QStringList ParseLiqList(QByteArrayView bytes)
{
    // Written in ASCII; read as any text file of the program (a byte-order mark or UTF-8
    // from another editor included).
    const QString text = DecodeTextFile(bytes);
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        // A last line without a line feed still counts as a line; its end is the end of the text.
        if (end < 0)
            end = text.size();
        // Trimming also drops the CR of a CR LF pair. A blank line stays in the result as an empty
        // string.
        lines.append(QStringView(text).sliced(start, end - start).trimmed().toString());
        start = end + 1;
    }
    return lines;
}

Result<QStringList> ReadLiqFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Error(ErrFile, QCoreApplication::translate("Cabinet", "The ingredient list %1 cannot be read: %2")
                                  .arg(QFileInfo(path).fileName(), f.errorString()));
    const QByteArray bytes = f.readAll();
    // readAll gives back whatever it got before an error, so a partly read list is told from a
    // whole one only by this test.
    if (f.error() != QFileDevice::NoError)
        return Error(ErrFile, QCoreApplication::translate("Cabinet", "The ingredient list %1 cannot be read: %2")
                                  .arg(QFileInfo(path).fileName(), f.errorString()));
    return ParseLiqList(bytes);
}

QByteArray FormatLiqList(const QList<qint64>& ids)
{
    QByteArray out;
    // IDs 12 and 7 give "12\r\n7\r\n"; an empty list gives an empty file.
    for (qint64 id : ids) {
        out += QByteArray::number(id);
        out += "\r\n";
    }
    return out;
}

Status WriteLiqFile(const QString& path, const QList<qint64>& ids)
{
    const auto failed = [&path](const QString& why) {
        return Error(ErrFile, QCoreApplication::translate("Cabinet", "The ingredient list %1 cannot be written: %2")
                                  .arg(QFileInfo(path).fileName(), why));
    };
    std::unique_ptr<CheckedFile> f = CheckedFile::Open(path);
    f->Write(FormatLiqList(ids));
    // The outcome is decided here, and the message takes its reason from the file object.
    if (Status s = f->Commit(); !s)
        return failed(f->Why());
    return {};
}

QString OpenLiqTitle()
{
    return QStringLiteral("Open Saved Liquor Cabinet List");
}

QString SaveLiqTitle()
{
    return QStringLiteral("Save Liquor Cabinet List");
}

QString LiqPattern()
{
    return QStringLiteral("*.liq");
}

QString LiqFilter()
{
    return QStringLiteral("Liquor Cabinet Lists (*.liq);;All Files (*)");
}

} // namespace qfx::cabinet
