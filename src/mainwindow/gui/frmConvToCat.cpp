// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/gui/frmConvToCat.h"

#include "drinks/drinkcommands.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qfx::gui {

namespace {

// Lets the user pick a category and assigns the marked drinks to it. The list is read from the
// database when the dialog is shown and again after a request to edit categories; each row carries
// its category's id under this role, and OK reads the id back from the selected row. The
// conversion runs as a recorded step of the session: success closes the dialog, an error is shown
// and leaves it open.
constexpr int kTypeIdRole = Qt::UserRole;

} // namespace

frmConvToCat::frmConvToCat(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent)
    : QDialog(parent), m_session(session), m_host(host), m_platform(platform)
{
    setObjectName(QStringLiteral("frmConvToCat"));
    setWindowTitle(tr("Convert to Category"));

    auto* text = new QLabel(tr("This will take all drinks that are currently marked and assign them to the "
                               "category you select or a new one you create."));
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("Label1"));
    lstCats = new QListWidget;
    lstCats->setObjectName(QStringLiteral("lstCats"));
    lstCats->setAccessibleName(tr("Categories"));

    cmdEditCats = new QPushButton(tr("&Edit Categories..."));
    cmdEditCats->setObjectName(QStringLiteral("cmdEditCats"));
    // Stays off until SetCategoryEditorAvailable(true) is called.
    cmdEditCats->setEnabled(false);
    auto* ok = new QPushButton(tr("&OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("&Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdEditCats);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(lstCats, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &frmConvToCat::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmConvToCat::cmdCancel_Click);
    connect(cmdEditCats, &QPushButton::clicked, this, &frmConvToCat::cmdEditCats_Click);
    connect(lstCats, &QListWidget::itemDoubleClicked, this, &frmConvToCat::cmdOK_Click);
    resize(380, 300);
    platform::CenterForm(this);
}

void frmConvToCat::SetCategoryEditorAvailable(bool available)
{
    cmdEditCats->setEnabled(available);
}

void frmConvToCat::showEvent(QShowEvent* event)
{
    // Filled before the base class handles the event, so a dialog shown a second time does not
    // keep its old rows.
    FillCategories();
    QDialog::showEvent(event);
}

void frmConvToCat::FillCategories()
{
    // Cleared before the checks, so a closed session or a failed read leaves an empty list and not
    // outdated categories.
    lstCats->clear();
    if (!m_session.IsOpen())
        return;
    Result<QList<marking::Category>> cats = marking::Categories(m_session.Db());
    if (!cats) {
        platform::ShowError(m_platform, cats.error());
        return;
    }
    for (const marking::Category& c : cats.value()) {
        auto* item = new QListWidgetItem(c.name, lstCats);
        item->setData(kTypeIdRole, c.id);
    }
}

void frmConvToCat::cmdOK_Click()
{
    QListWidgetItem* item = lstCats->currentItem();
    // A list can have a current row that is not selected. With no selected row nothing is
    // converted, and OK simply closes the dialog.
    if (item && item->isSelected()) {
        const qint64 typeId = item->data(kTypeIdRole).toLongLong();
        // The step is named after the row's text, so a category called Punch gives "Convert to
        // Category 'Punch'", while the conversion itself goes by id.
        Result<qint64> changed = m_session.RecordStep(tr("Convert to Category '%1'").arg(item->text()), [&] {
            return marking::ConvertToCategory(m_session.Db(), typeId);
        });
        if (!changed) {
            platform::ShowError(m_platform, changed.error());
            return;
        }
    }
    accept();
}

void frmConvToCat::cmdCancel_Click()
{
    reject();
}

void frmConvToCat::cmdEditCats_Click()
{
    Q_EMIT editCategoriesRequested();
    // Slots connected directly have finished when the emit returns, so the list then picks up
    // their changes. Refilling also drops the current selection.
    FillCategories();
}

} // namespace qfx::gui
