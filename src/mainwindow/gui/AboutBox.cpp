// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/gui/AboutBox.h"

#include "platform/qt/CenterForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace qfx::gui {

AboutBox::AboutBox(QWidget* parent, const QString& databasePath)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About Quaffix"));

    auto* picture = new QSvgWidget(QStringLiteral(":/art/misc/quaffix.svg"));
    picture->setObjectName(QStringLiteral("imgAbout"));
    picture->setFixedSize(96, 96);

    auto* product = new QLabel(tr("Quaffix"));
    product->setObjectName(QStringLiteral("lblProduct"));
    QFont big = product->font();
    big.setPointSize(20);
    big.setBold(true);
    product->setFont(big);
    auto* version = new QLabel(tr("Version 5.0u"));
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* blurb = new QLabel(tr("A bartender's guide: recipes, searches, a liquor cabinet,\n"
                                "shopping lists, drink prices and printed recipe cards."));
    blurb->setObjectName(QStringLiteral("lblDescription"));
    auto* database =
        new QLabel(databasePath.isEmpty() ? tr("No drink database is open.")
                                          : tr("Drink database: %1").arg(QDir::toNativeSeparators(databasePath)));
    database->setObjectName(QStringLiteral("lblDatabase"));
    database->setTextFormat(Qt::PlainText);
    database->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_panel = new QFrame;
    m_panel->setObjectName(QStringLiteral("fraThanks"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    auto* thanksText = new QLabel(tr("Thanks to the bartenders who mixed, tasted and corrected the recipes,\n"
                                     "to everyone who traded Drink Exchange files with us,\n"
                                     "and to the Qt and SQLite projects, on which this program is built."));
    thanksText->setObjectName(QStringLiteral("lblThanks"));
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->addWidget(thanksText);
    m_panel->setVisible(false);

    m_done = new QPushButton(tr("&OK"));
    m_done->setObjectName(QStringLiteral("Done"));
    m_done->setDefault(true);
    m_thanks = new QPushButton(tr("&Thanks to..."));
    m_thanks->setObjectName(QStringLiteral("Command1"));
    m_thanks->setAutoDefault(false);

    auto* text = new QVBoxLayout;
    text->addWidget(product);
    text->addWidget(version);
    text->addSpacing(8);
    text->addWidget(blurb);
    text->addSpacing(8);
    text->addWidget(database);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_thanks);
    buttons->addWidget(m_done);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_panel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_thanks, &QPushButton::clicked, this, &AboutBox::toggleThanks);
    // Centred at its real size, which the layout fixes only when activated.
    layout->activate();
    adjustSize();
    platform::CenterForm(this);
}

void AboutBox::toggleThanks()
{
    const bool show = !m_panel->isVisible();
    m_panel->setVisible(show);
    m_thanks->setText(show ? tr("&Done") : tr("&Thanks To..."));
}

} // namespace qfx::gui
