// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qtplatform.h"

#include "platform/filenames.h"

#include "common/datapaths.h"

#include "platform/qt/helpviewer.h"

#include "platform/qt/CenterForm.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QStandardPaths>
#include <QDir>
#include <QMessageBox>

namespace qfx::gui {

using namespace platform;

namespace {

QString titleOf(const QString& title)
{
    return title.isEmpty() ? QStringLiteral("Quaffix") : title;
}

// Gives the file dialogs their start: a folder alone opens that folder, a name alone is passed as
// it is, and both are joined. With neither the result is empty and Qt picks the folder.
QString startName(const FileRequest& r)
{
    if (r.directory.isEmpty())
        return r.fileName;
    if (r.fileName.isEmpty())
        return r.directory;
    return QFileInfo(r.directory + u'/' + r.fileName).filePath();
}

} // namespace

QtPlatform::QtPlatform() = default;

// The viewer may have no parent to delete it. If a dialog that owned it has already destroyed it,
// the QPointer is null and the delete does nothing.
QtPlatform::~QtPlatform()
{
    delete m_help.data();
}

// An open modal dialog comes first, so that a new box lies above the dialog that blocks the other
// windows. Null when the program has no active window.
QWidget* QtPlatform::dialogParent()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

// Translates the request into a QMessageBox and the button pressed back into an answer; it returns
// only once the box is closed.
MessageAnswer QtPlatform::message(const MessageRequest& r)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(titleOf(r.title));
    box.setText(r.text);
    switch (r.icon) {
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::None:
        break;
    }
    switch (r.buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MessageButtons::RetryCancel:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Retry);
        break;
    }
    // The wait pointer must not hide the box's buttons.
    const bool hadOverride = QGuiApplication::overrideCursor() != nullptr;
    // Override cursors stack: the arrow goes on top of the wait pointer, and the restore after
    // exec brings the wait pointer back. Both steps hang on the same flag so that they stay
    // paired.
    if (hadOverride)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (hadOverride)
        QGuiApplication::restoreOverrideCursor();
    switch (answer) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Retry:
        return MessageAnswer::Retry;
    // A box with only an Ok button also ends here when it is closed with Esc, as Qt treats a sole
    // button as the escape button.
    default:
        return MessageAnswer::Ok;
    }
}

std::optional<QString> QtPlatform::openFileName(const FileRequest& r)
{
    const QString path = QFileDialog::getOpenFileName(dialogParent(), r.title, startName(r), r.filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QString QtPlatform::saveStart(const FileRequest& r) const
{
    if (!QFileInfo(r.fileName).isRelative())
        return startName(r);
    // Both paths are cleaned so that a trailing slash or a ".." does not upset the comparison.
    const QString data = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const QString folder = QDir::cleanPath(r.directory);
    // The slash keeps a neighbour apart from a subfolder: with /u/app as the data folder,
    // /u/app/db counts as hidden but /u/app2 does not. The test for an empty data path is needed
    // because a bare "/" would match every absolute Unix path.
    const bool hidden =
        r.directory.isEmpty() || (!data.isEmpty() && (folder == data || folder.startsWith(data + u'/')));
    if (!hidden)
        return startName(r);
    // Only the folder is replaced; the proposed file name stays.
    FileRequest start = r;
    start.directory = !m_lastSaveFolder.isEmpty() ? m_lastSaveFolder
                                                  : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return startName(start);
}

// An empty path means the user cancelled. When the dialog reports no chosen file type, the first
// entry of the ";;"-separated filter list supplies the extension.
std::optional<QString> QtPlatform::saveFileName(const FileRequest& r)
{
    // The program asks its own question before it replaces a file.
    QString selected;
    const QString path = QFileDialog::getSaveFileName(dialogParent(), r.title, saveStart(r), r.filter, &selected,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return std::nullopt;
    // Remembered only after a completed choice, so a cancelled dialog leaves the folder of the
    // last save in place. saveStart reads it.
    m_lastSaveFolder = QFileInfo(path).absolutePath();
    // A name typed without an extension gets the chosen file type's, so that the open
    // dialog's filter shows the file again.
    return WithFilterExtension(path, selected.isEmpty() ? r.filter.section(QStringLiteral(";;"), 0, 0) : selected);
}

// Colours are packed with red in the lowest byte, then green, then blue. 0xFF8040 is red 64, green
// 128 and blue 255, and the return value puts it together again as 64 + 256 * 128 + 65536 * 255 =
// 16744512.
std::optional<quint32> QtPlatform::chooseColor(quint32 initial)
{
    const QColor start(static_cast<int>(initial & 0xFF), static_cast<int>((initial >> 8) & 0xFF),
                       static_cast<int>((initial >> 16) & 0xFF));
    const QColor c = QColorDialog::getColor(start, dialogParent());
    // QColorDialog returns an invalid colour when it is cancelled.
    if (!c.isValid())
        return std::nullopt;
    return static_cast<quint32>(c.red()) + 256u * static_cast<quint32>(c.green()) +
           65536u * static_cast<quint32>(c.blue());
}

std::optional<QString> QtPlatform::inputBox(const QString& prompt, const QString& title, const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), titleOf(title), prompt, QLineEdit::Normal, initial, &ok);
    // The flag and not the text tells a cancelled box from an empty entry that was confirmed.
    if (!ok)
        return std::nullopt;
    return text;
}

void QtPlatform::beep()
{
    QApplication::beep();
}

// Override cursors nest, so each push needs exactly one popWaitCursor.
void QtPlatform::pushWaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtPlatform::popWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

// Slots and events run inside this call, so a caller can be re-entered and has to guard its own
// state, as the price worksheet does with its running flag.
void QtPlatform::processEvents()
{
    QApplication::processEvents();
}

void QtPlatform::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtPlatform::clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// Creates the viewer at first use and keeps it for later calls. The book is opened before the
// window is moved or shown, so a failure leaves the window as it was.
void QtPlatform::showHelp(const QString& requestedPath, HelpCommand command, const QString& keyword)
{
    const QString helpFilePath = paths::FindShippedFile(requestedPath, m_sShippedFolder);
    // Null at the first call, and again after a dialog that owned the viewer was destroyed
    // together with it.
    HelpViewer* help = m_help.data();
    if (!help) {
        help = new HelpViewer();
        m_help = help;
        // The program ends with its main window, help or no help.
        help->setAttribute(Qt::WA_QuitOnClose, false);
        CenterForm(help);
    }
    if (!help->openBook(helpFilePath)) {
        message({QCoreApplication::translate("QtPlatform", "The help file '%1' could not be opened.")
                     .arg(QFileInfo(helpFilePath).fileName()),
                 {},
                 MessageIcon::Exclamation,
                 MessageButtons::Ok});
        return;
    }
    // Under a modal dialog the help window must take input too: it becomes that dialog's
    // own window for the time being.
    QWidget* owner = QApplication::activeModalWidget();
    // Without a modal dialog the owner is null, which makes the viewer a free window again.
    if (help->parentWidget() != owner) {
        // setParent hides the window and can lose its place, so the geometry is saved here and put
        // back, and show is needed below even if the window was open.
        const QRect where = help->geometry();
        help->setParent(owner, Qt::Window);
        help->setAttribute(Qt::WA_QuitOnClose, false);
        help->setGeometry(where);
    }
    switch (command) {
    case HelpCommand::Contents:
        help->showContents();
        break;
    // Only Search uses the keyword; the other two commands both open the contents.
    case HelpCommand::Search:
        help->showIndex(keyword);
        break;
    case HelpCommand::Show:
        help->showContents();
        break;
    }
    help->show();
    help->raise();
    help->activateWindow();
}

} // namespace qfx::gui
