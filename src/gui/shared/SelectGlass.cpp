// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shared/SelectGlass.h"

#include "common/glasses.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"

#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace qfx::gui {

namespace {

// The choices from top to bottom: left column, then right column.
constexpr int kLeftColumn[] = {5, 6, 14, 13, 15, 1, 16, 23, 3, 21, 7, 22};
constexpr int kRightColumn[] = {18, 4, 9, 20, 8, 19, 10, 12, 2, 17, 11, 24};

constexpr int kRows = 12;

const QSize kPictureSize(96, 128);

// The place of a glass among the choices: 0 to 11 in the left column, 12 to 23 in the right.
int ChoiceIndex(int nGlass)
{
    for (int row = 0; row < kRows; ++row) {
        if (kLeftColumn[row] == nGlass)
            return row;
        if (kRightColumn[row] == nGlass)
            return kRows + row;
    }
    return -1;
}

int GlassAt(int index)
{
    return index < kRows ? kLeftColumn[index] : kRightColumn[index - kRows];
}

} // namespace

int SelectGlass::ChoiceForKey(int nGlass, int key)
{
    const int index = ChoiceIndex(nGlass);
    if (index < 0)
        return 0;
    constexpr int last = 2 * kRows - 1;
    switch (key) {
    case Qt::Key_Down: // down the left column, on into the right one, round to the top
        return GlassAt(index == last ? 0 : index + 1);
    case Qt::Key_Up:
        return GlassAt(index == 0 ? last : index - 1);
    case Qt::Key_Right: // the same row of the other column
        return index < kRows ? GlassAt(index + kRows) : 0;
    case Qt::Key_Left:
        return index >= kRows ? GlassAt(index - kRows) : 0;
    case Qt::Key_Home:
        return GlassAt(0);
    case Qt::Key_End:
        return GlassAt(last);
    default:
        return 0;
    }
}

QString SelectGlass::ChoiceCaption(int nGlass)
{
    static const char16_t* const captions[] = {
        u"Collins Glass",    u"Shot Glass (Pony)",  u"Highball Glass",    u"Old Fashioned Glass", u"Beer - Mug",
        u"Beer - Pilsner",   u"Irish Coffee Cup",   u"Pousse-Cafe Glass", u"Parfait Glass",       u"Red Wine Glass",
        u"White Wine Glass", u"Sherry Glass",       u"Champagne Flute",   u"Brandy Snifter",      u"Cocktail Glass",
        u"Cordial Glass",    u"Whiskey Sour Glass", u"Mason Jar",         u"Punch Bowl",          u"Pitcher",
        u"Hurricane Glass",  u"Margarita Glass",    u"Coupette Glass",    u"Unknown / None",
    };
    if (!IsGlassNumber(nGlass))
        return {};
    return QString::fromUtf16(captions[nGlass - 1]);
}

SelectGlass::SelectGlass(platform::Platform& platform, QWidget* parent, const QString& helpFile)
    : QDialog(parent), m_platform(platform),
      m_pictures(ImageList::numbered(QStringLiteral(":/art/glasses/glass%1.svg"), kGlassCount), kPictureSize)
{
    InitArtResources();
    setObjectName(QStringLiteral("SelectGlass"));

    m_choices = new QButtonGroup(this);
    m_choices->setExclusive(true);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    const auto addColumn = [&](const int(&numbers)[12], int column) {
        for (int row = 0; row < 12; ++row) {
            const int n = numbers[row];
            auto* choice = new QRadioButton(ChoiceCaption(n));
            choice->setObjectName(QStringLiteral("Option1(%1)").arg(n));
            choice->installEventFilter(this);
            m_choices->addButton(choice, n);
            grid->addWidget(choice, row, column);
        }
    };
    addColumn(kLeftColumn, 0);
    addColumn(kRightColumn, 1);

    GlassWell = new QFrame;
    GlassWell->setObjectName(QStringLiteral("GlassWell"));
    GlassWell->setFrameShape(QFrame::StyledPanel);
    GlassWell->setMinimumSize(kPictureSize + QSize(24, 24));
    Holder = new QLabel;
    Holder->setObjectName(QStringLiteral("Holder"));
    Holder->setAccessibleName(tr("Glass picture"));
    Holder->setAccessibleDescription(tr("Picture of the chosen glass"));
    Holder->setAlignment(Qt::AlignCenter);
    auto* wellLayout = new QVBoxLayout(GlassWell);
    wellLayout->addWidget(Holder, 0, Qt::AlignHCenter | Qt::AlignVCenter);

    auto* done = new QPushButton(tr("&OK"));
    done->setObjectName(QStringLiteral("Done"));
    done->setDefault(true);
    auto* cancel = new QPushButton(tr("&Cancel"));
    cancel->setObjectName(QStringLiteral("Command1"));
    auto* help = new QLabel(tr("Press F1 for Help"));
    help->setObjectName(QStringLiteral("Label2"));

    auto* right = new QVBoxLayout;
    right->addWidget(GlassWell);
    right->addStretch();
    right->addWidget(done);
    right->addWidget(cancel);

    auto* top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addSpacing(12);
    top->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(help);

    connect(m_choices, &QButtonGroup::idClicked, this, &SelectGlass::Option1_Click);
    connect(m_choices, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Option1_Click(id);
    });
    connect(done, &QPushButton::clicked, this, &SelectGlass::Done_Click);
    connect(cancel, &QPushButton::clicked, this, &SelectGlass::Command1_Click);
    if (!helpFile.isEmpty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this,
                [this, helpFile] { m_platform.showHelp(helpFile, platform::HelpCommand::Contents); });
    }
    applyCaption();
    markChosen();
    setFixedSize(sizeHint());
    platform::CenterForm(this);
}

void SelectGlass::SetMode(Mode mode)
{
    m_mode = mode;
    applyCaption();
}

void SelectGlass::applyCaption()
{
    setWindowTitle(m_mode == Mode::Search ? tr("Search by Glassware") : tr("Select Glassware"));
}

int SelectGlass::ShowSelection(int nCurrentGlass)
{
    SetMode(Mode::Selection);
    const int glass = IsGlassNumber(nCurrentGlass) ? nCurrentGlass : kUnknownGlass;
    if (QAbstractButton* choice = m_choices->button(glass))
        choice->setChecked(true);
    Option1_Click(glass);
    return exec();
}

int SelectGlass::ShowSearch()
{
    SetMode(Mode::Search);
    const int result = exec();
    SetMode(Mode::Selection);
    return result;
}

void SelectGlass::Option1_Click(int nGlass)
{
    if (!IsGlassNumber(nGlass))
        return;
    if (QAbstractButton* choice = m_choices->button(nGlass); choice && !choice->isChecked())
        choice->setChecked(true);
    m_nChosen = nGlass;
    Holder->setPixmap(m_pictures.pixmap(nGlass));
    Holder->setAccessibleName(tr("Glass picture: %1").arg(ChoiceCaption(nGlass)));
    markChosen();
}

// Only the chosen glass is a stop of the Tab key, so that Tab goes on to OK and the arrow
// keys move among the choices.
void SelectGlass::markChosen()
{
    for (QAbstractButton* choice : m_choices->buttons()) {
        const bool chosen =
            m_choices->id(choice) == m_nChosen || (m_nChosen == 0 && m_choices->id(choice) == GlassAt(0));
        choice->setFocusPolicy(chosen ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

bool SelectGlass::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const int from = button ? m_choices->id(button) : -1;
        if (from > 0 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (const int to = ChoiceForKey(from, key->key())) {
                Option1_Click(to);
                m_choices->button(to)->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)
                return true; // at the edge: stay on the choice
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SelectGlass::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The keyboard starts on the chosen glass, so that an arrow key moves on from it.
    if (QAbstractButton* choice = m_choices->button(m_nChosen ? m_nChosen : GlassAt(0)))
        choice->setFocus(Qt::ActiveWindowFocusReason);
}

void SelectGlass::Done_Click()
{
    if (m_nChosen == 0) {
        m_platform.beep(); // no glass chosen yet
        return;
    }
    if (m_mode == Mode::Search) {
        m_bSearchFound = false;
        Q_EMIT searchRequested(m_nChosen);
        if (m_bSearchFound)
            accept();
        return;
    }
    Q_EMIT glassSelected(m_nChosen);
    accept();
}

void SelectGlass::Command1_Click()
{
    reject();
}

} // namespace qfx::gui
