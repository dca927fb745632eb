// SPDX-License-Identifier: GPL-3.0-or-later
// The drink display: ShowDrink, ShowMark and DrawGlass.

#include "mainwindow/gui/Mixomat.h"

#include "common/glasses.h"
#include "mainwindow/gui/DrinkTree.h"
#include "platform/errormessage.h"
#include "platform/platform.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace qfx::gui {

namespace {

// The lowest byte is red, the next green, the third blue, and the top byte is ignored: 0x0000FF
// gives pure red, 0xFF0000 pure blue.
QColor colorOf(quint32 c)
{
    return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu), static_cast<int>((c >> 16) & 0xFFu));
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white: each sRGB channel is
// made linear before the weighted sum.
double luminanceOf(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The order of the arguments doesn't matter, as the lighter colour is put on top. Results run from
// 1 (equal luminance) to 21 (black and white), and the 0.05 keeps the divisor above zero.
double contrastOf(const QColor& a, const QColor& b)
{
    const double la = luminanceOf(a), lb = luminanceOf(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The highlight colour as it is drawn on the display's background. The user chose it
// against the classic light background, where it is drawn as chosen; under a dark theme
// (light text on a dark background) a colour too dark to read there is lightened towards
// the text colour, keeping its hue, until it stands out by at least 4.5:1.
QColor readableHighlight(const QColor& chosen, const QColor& text, const QColor& background)
{
    if (luminanceOf(background) >= luminanceOf(text) || contrastOf(chosen, background) >= 4.5)
        return chosen;
    // Moves in twentieths and stops at the first mix that passes, so the result stays as near the
    // chosen colour as the steps allow. Black chosen on a black background with white text gives
    // about 4.4:1 at step 9 and 5.3:1 at step 10, so the mid grey of step 10 is used.
    for (int step = 1; step <= 20; ++step) {
        const float t = static_cast<float>(step) / 20.0f;
        const auto towards = [t](float from, float to) { return from + (to - from) * t; };
        const QColor mixed =
            QColor::fromRgbF(towards(chosen.redF(), text.redF()), towards(chosen.greenF(), text.greenF()),
                             towards(chosen.blueF(), text.blueF()));
        if (contrastOf(mixed, background) >= 4.5)
            return mixed.toRgb();
    }
    // Reached only when even step 20, the text colour itself, stays below 4.5:1 on this
    // background.
    return text;
}

// A line without a break longer than this is shown in pieces of this length, one a line.
// Text layout of one enormous unbroken line (a damaged file can make one) takes minutes;
// pieces are laid out as they come into view.
constexpr qsizetype kLongestUnbrokenRun = 1000;

// Whitespace of any kind ends a run, so ordinary text comes back unchanged. A run of 2500 letters
// gets breaks before indexes 1000 and 2000, giving pieces of 1000, 1000 and 500.
QString withLongRunsBroken(const QString& text)
{
    QString shown;
    qsizetype run = 0;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isSpace()) {
            run = 0;
            continue;
        }
        if (++run <= kLongestUnbrokenRun)
            continue;
        if (shown.isEmpty())
            shown.reserve(text.size() + text.size() / kLongestUnbrokenRun + 1);
        shown += QStringView(text).mid(copied, i - copied);
        shown += u'\n';
        copied = i;
        // The character at i already belongs to the new piece, so the count restarts at 1, not 0.
        run = 1;
    }
    // The first break can't come before index 1000, so 0 here means that none was inserted.
    if (copied == 0)
        return text;
    shown += QStringView(text).mid(copied);
    return shown;
}

} // namespace

void Mixomat::clearDisplay()
{
    DrinkName->clear();
    Ingredients->clear();
    Description->clear();
    txtDrinkType->clear();
    txtDrinkPrice->clear();
    txtDrinkCost->clear();
}

void Mixomat::ShowDrink(const QString& sDrink)
{
    // Handled before the database check, so the display can be emptied with no database open.
    if (sDrink.isEmpty()) {
        clearDisplay();
        ShowMark(-1);
        DrawGlass(kUnknownGlass);
        return;
    }
    if (!m_session.IsOpen())
        return;
    showLookedUp(m_session.LookupDrink(sDrink));
}

// A heading's text is looked up by key only; a drink's goes through ShowDrink, as does an empty
// text, which clears the display.
void Mixomat::ShowEntry(qsizetype entry)
{
    const DrinkTreeModel* model = m_drinkList->drinkModel();
    const QString text = model->entryText(entry);
    if (text.isEmpty() || !model->isHeading(model->indexOf(entry))) {
        ShowDrink(text);
        return;
    }
    if (m_session.IsOpen())
        showLookedUp(m_session.LookupDrink(text, Session::NameMatch::KeyOnly));
}

// A failed lookup reports its error and leaves the display alone. A lookup that finds nothing
// resets only the mark, and the texts shown before stay.
void Mixomat::showLookedUp(const Result<std::optional<display::DrinkDisplay>>& d)
{
    if (!d) {
        platform::ShowError(m_platform, d.error());
        return;
    }
    if (!d.value()) {
        ShowMark(-1);
        return;
    }
    fillDisplay(*d.value());
}

void Mixomat::fillDisplay(const display::DrinkDisplay& d)
{
    DrinkName->setText(d.name);
    DrinkName->setCursorPosition(0);
    txtDrinkType->setText(d.type);
    txtDrinkPrice->setText(d.price);
    txtDrinkCost->setText(d.cost);
    GlassType->setText(d.glassTypeText);
    Description->setPlainText(withLongRunsBroken(d.description));

    Ingredients->clear();
    const QColor windowText = Ingredients->palette().color(QPalette::Text);
    const QColor background = Ingredients->palette().color(QPalette::Base);
    Ingredients->setTextColor(windowText);
    // Without a mark value the mark controls keep their state.
    if (d.marked)
        ShowMark(*d.marked ? 1 : 0);

    QTextCursor cursor(Ingredients->document());
    QTextCharFormat format;
    for (qsizetype i = 0; i < d.lines.size(); ++i) {
        const display::IngredientLine& line = d.lines[i];
        cursor.movePosition(QTextCursor::End);
        // The format is reused for every line, so the colour is set each time; otherwise a
        // highlight would carry over to the next line.
        format.setForeground(line.color ? readableHighlight(colorOf(*line.color), windowText, background) : windowText);
        // Breaking before each line but the first leaves no empty paragraph at the end, which
        // DisplayedTexts would return as an extra line.
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(withLongRunsBroken(line.text), format);
    }
    DrawGlass(d.glassNumber);
}

void Mixomat::ShowMark(int nMark)
{
    const display::MarkControls c = display::MarkControlsFor(nMark);
    cmdMarkDrink->setText(c.buttonText);
    command(QStringLiteral("mnuMarkMark"))->setText(c.menuText);
    m_bMarkEnabled = c.enabled;
    updateCommandStates();
    m_bMarkedPicture = c.markedPicture;
    imgMark->setPixmap(c.markedPicture ? imgMarked : imgUnmarked);

    if (!c.treePicture)
        return;
    const std::optional<views::ViewKind> view = m_session.View();
    if (!view || !display::MarkChangesTree(*view))
        return;
    // The new picture goes to the selected entry, whichever drink is on display, so the selection
    // must already be on the drink whose mark changed. Headings keep their picture.
    const QModelIndex item = m_drinkList->selectedEntry();
    DrinkTreeModel* model = m_drinkList->drinkModel();
    if (!item.isValid() || model->isHeading(item))
        return;
    model->setPictureKind(item, *c.treePicture);
}

void Mixomat::DrawGlass(int GlassNum)
{
    // With no glass to draw, the picture, the name and m_nGlassShown all stay as they were.
    const std::optional<int> glass = display::GlassToDraw(GlassNum);
    if (!glass)
        return;
    Holder->setPixmap(Glasses.pixmap(*glass));
    Holder->move(GlassWell->width() / 2 - Holder->width() / 2, Holder->y());
    GlassName->setText(qfx::GlassName(*glass));
    m_nGlassShown = *glass;
}

} // namespace qfx::gui
