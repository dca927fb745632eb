// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/gui/frmOptions.h"

#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"
#include "pricing/gui/frmDrinkPrices.h"

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

using options::DefaultView;

namespace {

// Names a new control and hands the same pointer back, so that creating, naming and storing it fit
// in one expression. As a template it returns the concrete type, so no cast is needed at the call.
template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A stored colour (red + 256 × green + 65536 × blue) as a style sheet colour.
QString colorName(quint32 color)
{
    // Red sits in the lowest byte, so 0x0080FF gives red 255, green 128 and blue 0, which name()
    // writes as "#ff8000". Bits above the 24th are dropped.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF))
        .name();
}

} // namespace

// Builds the controls, connects them, and only then fills them from the session, because
// Form_Activate() writes to nearly every control. Session, host and platform are kept as
// references and must outlive the dialog.
frmOptions::frmOptions(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent,
                       const QString& helpFile)
    : QDialog(parent), m_session(session), m_host(host), m_platform(platform)
{
    setObjectName(u"frmOptions"_s);
    setWindowTitle(tr("Options"));

    // Ingredient highlighting.
    auto* frmIng = named(new QGroupBox(tr("&Ingredient Highlighting")), u"frmIng"_s);
    chkUseHighlight =
        named(new QCheckBox(tr("&Highlight missing ingredients using this color (click on color to change)")),
              u"chkUseHighlight"_s);
    pnlHighlight = named(new QFrame, u"pnlHighlight"_s);
    pnlHighlight->setFrameShape(QFrame::StyledPanel);
    pnlHighlight->setFrameShadow(QFrame::Sunken);
    pnlHighlight->setFixedSize(56, 28);
    // With strong focus the panel can be reached by Tab as well as by mouse, so the keys handled
    // in eventFilter() arrive here.
    pnlHighlight->setFocusPolicy(Qt::StrongFocus);
    pnlHighlight->setCursor(Qt::PointingHandCursor);
    pnlHighlight->setToolTip(tr("Click to choose the highlight color"));
    // A QFrame has no clicked signal, so the dialog watches the panel's events itself. A click on
    // the rectangle inside counts too, since a plain frame passes mouse events on to its parent.
    pnlHighlight->installEventFilter(this);
    // The object name is part of the style sheet selector in showColor(); if one is renamed
    // without the other, the rectangle loses its colour.
    rectSelColor = named(new QFrame(pnlHighlight), u"rectSelColor"_s);
    auto* panelLayout = new QHBoxLayout(pnlHighlight);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    panelLayout->addWidget(rectSelColor);
    auto* ing = new QHBoxLayout(frmIng);
    ing->addWidget(chkUseHighlight, 1);
    ing->addWidget(pnlHighlight);

    // Default view, in two columns.
    auto* frmView = named(new QGroupBox(tr("Default &View")), u"frmView"_s);
    optViewName = named(new QRadioButton(tr("View by &Name")), u"optViewName"_s);
    optViewGlass = named(new QRadioButton(tr("View by Preferred &Glassware")), u"optViewGlass"_s);
    optViewMarked = named(new QRadioButton(tr("View &Marked Drinks")), u"optViewMarked"_s);
    optViewCab = named(new QRadioButton(tr("Liquor Ca&binet View (only drinks you can make)")), u"optViewCab"_s);
    optViewDef = named(new QRadioButton(tr("&Default to the most recently used view")), u"optViewDef"_s);
    optViewLiq = named(new QRadioButton(tr("View by Primary &Liquor")), u"optViewLiq"_s);
    optViewCat = named(new QRadioButton(tr("View by Drink Ca&tegory")), u"optViewCat"_s);
    // The layout makes the buttons children of frmView. Radio buttons with the same parent exclude
    // each other, so the view and the measures in frmMeas remain two independent choices.
    auto* view = new QGridLayout(frmView);
    view->addWidget(optViewDef, 0, 0, 1, 2);
    view->addWidget(optViewName, 1, 0);
    view->addWidget(optViewLiq, 1, 1);
    view->addWidget(optViewGlass, 2, 0);
    view->addWidget(optViewCat, 2, 1);
    view->addWidget(optViewMarked, 3, 0);
    view->addWidget(optViewCab, 3, 1);

    // Price settings.
    auto* frmPrice = named(new QGroupBox(tr("&Price Settings")), u"frmPrice"_s);
    auto* priceLabel =
        named(new QLabel(tr("Change the settings that are used to calculate the drink price.")), u"lblPrice"_s);
    priceLabel->setWordWrap(true);
    Command1 = named(new QPushButton(tr("Price &Settings...")), u"Command1"_s);
    auto* price = new QHBoxLayout(frmPrice);
    price->addWidget(priceLabel, 1);
    price->addWidget(Command1);

    // Measures.
    auto* frmMeas = named(new QGroupBox(tr("Measurements")), u"frmMeas"_s);
    optEnglish = named(new QRadioButton(tr("Use English measurements (oz. etc.)")), u"optEnglish"_s);
    optMetric = named(new QRadioButton(tr("Use Metric measurements (cl, etc.)")), u"optMetric"_s);
    auto* meas = new QVBoxLayout(frmMeas);
    meas->addWidget(optEnglish);
    meas->addWidget(optMetric);

    auto* help = named(new QLabel(tr("Press F1 for Help")), u"lblHelp"_s);
    cmdOK = named(new QPushButton(tr("&OK")), u"cmdOK"_s);
    cmdCancel = named(new QPushButton(tr("&Cancel")), u"cmdCancel"_s);
    cmdOK->setDefault(true);
    // Buttons in a dialog are auto-default and would take Enter while they have the focus. Turning
    // that off here and for Cancel leaves Enter to OK.
    Command1->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frmIng);
    layout->addWidget(frmView);
    layout->addWidget(frmPrice);
    layout->addWidget(frmMeas);
    layout->addLayout(buttons);

    // toggled also fires when SetChoice() changes the box, but not when the state stays the same,
    // so SetChoice() calls the handler itself as well.
    connect(chkUseHighlight, &QCheckBox::toggled, this, [this] { chkUseHighlight_Click(); });
    connect(Command1, &QPushButton::clicked, this, &frmOptions::Command1_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    if (!helpFile.isEmpty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        // The lambda copies helpFile, because the reference parameter may be gone by the time the
        // key is pressed.
        connect(f1, &QShortcut::activated, this,
                [this, helpFile] { m_platform.showHelp(helpFile, platform::HelpCommand::Contents); });
    }

    Form_Activate();
    // The size is fixed once every control is in the layout, so sizeHint() covers them all; a
    // control added later would not enlarge the dialog.
    setFixedSize(sizeHint());
    platform::CenterForm(this);
}

// Fills the controls again although the constructor did so, which picks up settings changed since
// then. The result is Accepted only after cmdOK_Click() has stored the choice.
int frmOptions::ShowModal()
{
    Form_Activate();
    return exec();
}

// Reads the controls and stores nothing. The colour comes from m_pendingColor, not from the
// rectangle, and is included even when highlighting is off. If no view button is checked the view
// is Names.
options::OptionsChoice frmOptions::Choice() const
{
    options::OptionsChoice c;
    c.useHighlight = chkUseHighlight->isChecked();
    c.pendingColor = m_pendingColor;
    // The options are tested in the order the OK step reads them.
    if (optViewDef->isChecked())
        c.view = DefaultView::MostRecent;
    else if (optViewCab->isChecked())
        c.view = DefaultView::LiqCab;
    else if (optViewGlass->isChecked())
        c.view = DefaultView::Glasses;
    else if (optViewLiq->isChecked())
        c.view = DefaultView::Liquors;
    else if (optViewCat->isChecked())
        c.view = DefaultView::Categories;
    else if (optViewMarked->isChecked())
        c.view = DefaultView::Marked;
    else
        c.view = DefaultView::Names;
    c.metric = optMetric->isChecked();
    return c;
}

// The reverse of Choice(): each view selects the button that Choice() maps back to it, so a new
// view needs a branch in both. The colour must be assigned before showColor(), which reads the
// member.
void frmOptions::SetChoice(const options::OptionsChoice& c)
{
    chkUseHighlight->setChecked(c.useHighlight);
    m_pendingColor = c.pendingColor;
    showColor();
    // Names is the starting value, so a view that matches no case also ends up there.
    QRadioButton* view = optViewName;
    switch (c.view) {
    case DefaultView::MostRecent:
        view = optViewDef;
        break;
    case DefaultView::LiqCab:
        view = optViewCab;
        break;
    case DefaultView::Liquors:
        view = optViewLiq;
        break;
    case DefaultView::Categories:
        view = optViewCat;
        break;
    case DefaultView::Glasses:
        view = optViewGlass;
        break;
    case DefaultView::Marked:
        view = optViewMarked;
        break;
    case DefaultView::Names:
        break;
    }
    // Checking one button unchecks the others in its group, so none has to be cleared first.
    view->setChecked(true);
    (c.metric ? optMetric : optEnglish)->setChecked(true);
    // The box's state sets the rectangle even when it did not change.
    chkUseHighlight_Click();
}

// Replaces whatever the controls show, including choices not yet stored with OK.
void frmOptions::Form_Activate()
{
    SetChoice(options::ChoiceShown(m_session));
}

void frmOptions::showColor()
{
    // One arg() call fills both places marked %1; a pending colour of 255 gives "#ff0000" for
    // background and border alike. Selecting by object name keeps the style to this one frame.
    rectSelColor->setStyleSheet(
        QStringLiteral("QFrame#rectSelColor { background: %1; border: 1px solid %1; }").arg(colorName(m_pendingColor)));
}

// Turning highlighting off hides the colour but leaves m_pendingColor alone, so turning it on
// again brings the same colour back.
void frmOptions::chkUseHighlight_Click()
{
    const bool on = chkUseHighlight->isChecked();
    rectSelColor->setVisible(on);
    pnlHighlight->setEnabled(on);
}

void frmOptions::pnlHighlight_Click()
{
    // An event filter sees events before the widget can refuse them for being disabled, so this
    // check is needed for clicks as well as for direct calls.
    if (!pnlHighlight->isEnabled())
        return;
    // The test is whether a colour was chosen, not its value, so black (0) counts. Without a
    // choice the pending colour stays, and a new one is only stored by OK.
    if (const std::optional<quint32> chosen = m_platform.chooseColor(m_pendingColor)) {
        m_pendingColor = *chosen;
        showColor();
    }
}

void frmOptions::Command1_Click()
{
    frmDrinkPrices::Kept(m_session, m_host, m_platform, this).ShowSettings();
    // Coming back, the dialog shows the stored settings again.
    Form_Activate();
}

// The dialog closes only when the choice was stored. After a failure it stays open with the
// controls untouched, so the user can try again or cancel.
void frmOptions::cmdOK_Click()
{
    Status applied = options::ApplyOptions(m_session, Choice());
    if (!applied) {
        platform::ShowError(m_platform, tr("The options could not be stored, so none was changed.\n\n"),
                            applied.error());
        return;
    }
    accept();
}

void frmOptions::cmdCancel_Click()
{
    reject();
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnlHighlight) {
        // The type is tested before the cast, since only a mouse event may be treated as a
        // QMouseEvent. Other buttons fall through to the base class.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            pnlHighlight_Click();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Returning true for these keys matters most for Enter: passed on, it would reach the
            // dialog and press OK, the default button.
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                pnlHighlight_Click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace qfx::gui
