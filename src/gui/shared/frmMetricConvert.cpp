// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shared/frmMetricConvert.h"

#include "conversion/conversion.h"
#include "platform/qt/CenterForm.h"
#include "platform/platform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace qfx::gui {

frmMetricConvert::frmMetricConvert(platform::Platform& platform, QWidget* parent, const QString& helpFile)
    : QDialog(parent), m_platform(platform), m_helpFile(helpFile)
{
    setObjectName(QStringLiteral("frmMetricConvert"));
    setWindowTitle(tr("English / Metric Conversion Utility and Reference"));

    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("tabConversion"));
    m_tabs->setExpanding(false);
    m_tabs->addTab(ConversionCaption(kConversionsTabCaption));
    for (const ReferencePage& page : ReferencePages())
        m_tabs->addTab(ConversionCaption(page.tabCaption));

    m_frames = new QStackedWidget;
    QWidget* first = buildCalculatorPage();
    first->setObjectName(QStringLiteral("Frames(1)"));
    m_frames->addWidget(first);
    for (int i = 0; i < ReferencePages().size(); ++i) {
        QWidget* page = buildReferencePage(i);
        page->setObjectName(QStringLiteral("Frames(%1)").arg(i + 2));
        m_frames->addWidget(page);
    }
    m_frames->setCurrentIndex(0);

    auto* help = new QLabel(tr("Press F1 for Help"));
    help->setObjectName(QStringLiteral("Label2(34)"));
    auto* ok = new QPushButton(tr("&OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setAutoDefault(false);

    auto* framed = new QFrame;
    framed->setFrameShape(QFrame::StyledPanel);
    auto* framedLayout = new QVBoxLayout(framed);
    framedLayout->addWidget(m_frames);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addStretch();
    bottom->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->setSpacing(0);
    layout->addWidget(framed, 1);
    layout->addSpacing(8);
    layout->addLayout(bottom);

    connect(m_tabs, &QTabBar::currentChanged, this, &frmMetricConvert::tabConversion_Click);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    if (!m_helpFile.isEmpty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this,
                [this] { m_platform.showHelp(m_helpFile, platform::HelpCommand::Contents); });
    }
    setFixedSize(sizeHint().expandedTo(QSize(640, 360)));
    // The amount is where the user starts typing.
    m_tabs->setFocusPolicy(Qt::TabFocus);
    m_source->setFocus();
    platform::CenterForm(this);
}

QWidget* frmMetricConvert::buildCalculatorPage()
{
    auto* page = new QWidget;
    m_source = new QLineEdit;
    m_source->setObjectName(QStringLiteral("txtSourceAmount"));
    m_from = new QComboBox;
    m_from->setObjectName(QStringLiteral("cmbFrom"));
    m_to = new QComboBox;
    m_to->setObjectName(QStringLiteral("cmbTo"));
    for (const QString& unit : ConversionUnitNames()) {
        m_from->addItem(ConversionCaption(unit));
        m_to->addItem(ConversionCaption(unit));
    }
    m_from->setCurrentIndex(kDefaultFromIndex);
    m_to->setCurrentIndex(kDefaultToIndex);
    m_result = new QLineEdit;
    m_result->setObjectName(QStringLiteral("txtResultAmount"));
    m_result->setReadOnly(true);
    auto* equals = new QLabel(QStringLiteral("="));
    equals->setObjectName(QStringLiteral("Label5"));
    QFont big = equals->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    equals->setFont(big);
    auto* step4 = new QLabel(tr("4.  Click on Convert and the converted value will appear here."));
    step4->setObjectName(QStringLiteral("Label6"));
    step4->setWordWrap(true);
    step4->setBuddy(m_result);
    auto* convert = new QPushButton(tr("&Convert"));
    convert->setObjectName(QStringLiteral("cmdConvert"));
    convert->setDefault(true);

    auto label = [](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text);
        l->setWordWrap(true);
        l->setBuddy(buddy);
        return l;
    };
    auto* grid = new QGridLayout(page);
    grid->addWidget(label(tr("1. Enter the amount you wish to convert"), m_source), 0, 0);
    grid->addWidget(m_source, 1, 0);
    // Step 4 heads the result box as step 1 heads the amount.
    grid->addWidget(step4, 0, 2);
    grid->addWidget(label(tr("2. Select the units for the given amount"), m_from), 2, 0);
    grid->addWidget(m_from, 3, 0);
    grid->addWidget(equals, 1, 1, 3, 1, Qt::AlignCenter);
    grid->addWidget(m_result, 1, 2);
    grid->addWidget(label(tr("3. Select the units you want the amount converted to"), m_to), 2, 2);
    grid->addWidget(m_to, 3, 2);
    grid->setRowMinimumHeight(4, 16);
    grid->addWidget(convert, 5, 0, 1, 3, Qt::AlignHCenter);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setHorizontalSpacing(16);

    connect(m_source, &QLineEdit::textChanged, this, &frmMetricConvert::clearResult);
    connect(m_from, &QComboBox::currentIndexChanged, this, &frmMetricConvert::clearResult);
    connect(m_to, &QComboBox::currentIndexChanged, this, &frmMetricConvert::clearResult);
    connect(convert, &QPushButton::clicked, this, &frmMetricConvert::cmdConvert_Click);
    return page;
}

namespace {

// A wrapped text keeps its last two words together, so no word wraps onto a line alone.
QString keepLastWordsTogether(QString text)
{
    const qsizetype last = text.lastIndexOf(u' ');
    if (last > 0 && text.indexOf(u' ') < last)
        text[last] = QChar(0x00A0);
    return text;
}

} // namespace

QWidget* frmMetricConvert::buildReferencePage(int pageIndex)
{
    const ReferencePage& ref = ReferencePages().at(pageIndex);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(keepLastWordsTogether(ConversionCaption(ref.heading)));
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setWordWrap(true);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    layout->addSpacing(10);
    auto* columns = new QHBoxLayout;
    for (const QStringList& column : ref.columns) {
        QStringList lines;
        for (const QString& line : column)
            lines << ConversionCaption(line);
        if (ref.columns.size() == 1) {
            for (QString& line : lines)
                line = keepLastWordsTogether(line);
        }
        auto* text = new QLabel(lines.join(u'\n'));
        text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        text->setWordWrap(ref.columns.size() == 1);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        columns->addWidget(text, 1);
    }
    layout->addLayout(columns);
    layout->addStretch();
    return page;
}

void frmMetricConvert::clearResult()
{
    m_result->clear();
}

void frmMetricConvert::tabConversion_Click(int index)
{
    if (index >= 0 && index != m_frames->currentIndex())
        m_frames->setCurrentIndex(index);
}

void frmMetricConvert::cmdConvert_Click()
{
    const ConversionOutcome outcome =
        Convert(m_source->text(), m_from->currentIndex(), m_to->currentIndex(), QLocale().decimalPoint());
    if (!outcome.ok) {
        m_platform.inform(outcome.message, platform::MessageIcon::Exclamation);
        return;
    }
    m_result->setText(outcome.result);
}

} // namespace qfx::gui
