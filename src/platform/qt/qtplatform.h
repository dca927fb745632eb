// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/platform.h"

#include <QPointer>

class QWidget;

namespace qfx::gui {

class HelpViewer;

// The platform requests answered with Qt's standard dialogs, clipboard and the program's
// own help viewer.
class QtPlatform : public platform::Platform
{
public:
    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // The folder of the shipped help books, where a book not found at the path asked for is
    // looked for (an installed program keeps its database apart from its help).
    void setShippedFolder(const QString& folder) { m_sShippedFolder = folder; }

    platform::MessageAnswer message(const platform::MessageRequest& request) override;
    std::optional<QString> openFileName(const platform::FileRequest& request) override;
    std::optional<QString> saveFileName(const platform::FileRequest& request) override;
    std::optional<quint32> chooseColor(quint32 initial) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& initial) override;
    void beep() override;
    void pushWaitCursor() override;
    void popWaitCursor() override;
    void processEvents() override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    void showHelp(const QString& helpFilePath, platform::HelpCommand command, const QString& keyword) override;

private:
    // Where a save dialog starts: the request's folder, unless it is none or the program's
    // hidden data folder; then the folder of the last save, or the user's documents folder.
    QString saveStart(const platform::FileRequest& r) const;

    QString m_lastSaveFolder;
    static QWidget* dialogParent();
    QPointer<HelpViewer> m_help;
    QString m_sShippedFolder;
};

} // namespace qfx::gui
