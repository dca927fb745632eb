// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/qt/ImageLists.h"

#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;

namespace qfx::platform {
class Platform;
}

namespace qfx::gui {

// The glassware dialog: the 24 glass types as two columns of choices beside a picture of the
// chosen glass. The drink editor opens it in selection mode, the glassware search in search
// mode. It is created once and kept hidden between uses, so it remembers the last choice.
class SelectGlass : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Selection, Search };

    explicit SelectGlass(platform::Platform& platform, QWidget* parent = nullptr, const QString& helpFile = {});

    // The captions of the choices, by glass number (1 to 24): the dialog's own wording.
    static QString ChoiceCaption(int nGlass);

    void SetMode(Mode mode);
    Mode CurrentMode() const { return m_mode; }

    // Selection mode: opens on the glass the main window shows for its current drink (24
    // for a number outside 1 to 24) and runs modally. Gives the dialog's result code.
    int ShowSelection(int nCurrentGlass);
    // Search mode: opens on the choice as it was left and runs modally.
    int ShowSearch();

    // The chosen glass number: 1 to 24, 0 before the first choice.
    int ChosenGlass() const { return m_nChosen; }
    // The glass whose picture the dialog shows (0 before the first choice).
    int GlassShown() const { return m_nChosen; }

    // Handlers, public so tests can drive them as the user would.
    void Option1_Click(int nGlass);
    void Done_Click();
    void Command1_Click();

    // Search mode: the receiver of searchRequested reports whether the search found drinks
    // (the search itself sounds the beep when it finds none). Found: the dialog closes;
    // otherwise it stays open.
    void SetSearchFound(bool found) { m_bSearchFound = found; }

    // The choice a key leads to from the choice of nGlass, as the arrow keys, Home and End
    // move through the two columns (0 for a key that does not move).
    static int ChoiceForKey(int nGlass, int key);

Q_SIGNALS:
    // Selection mode, OK: the drink being edited takes this glass.
    void glassSelected(int nGlass);
    // Search mode, OK: run the glassware search for this glass.
    void searchRequested(int nGlass);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyCaption();
    void markChosen();

    platform::Platform& m_platform;
    ImageList m_pictures;
    Mode m_mode = Mode::Selection;
    int m_nChosen = 0;
    bool m_bSearchFound = false;
    QButtonGroup* m_choices = nullptr;
    QFrame* GlassWell = nullptr;
    QLabel* Holder = nullptr;
};

} // namespace qfx::gui
