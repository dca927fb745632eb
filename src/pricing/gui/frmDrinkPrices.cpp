// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/gui/frmDrinkPrices.h"

#include "drinks/drinkhost.h"
#include "gui/keptdialog.h"
#include "gui/wheelguard.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"
#include "pricing/pricerule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

// Each redraw also lets events through, so a shorter interval slows the run and a longer one makes
// Stop respond later.
constexpr qint64 kRedrawEveryMs = 50;

// Returns the widget in its own type, so that it can be created, named and assigned in one
// expression.
template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

// Controls are built and filled once here; Form_Show then prepares the dialog for each showing.
// buildControls has to come first, because Form_Load works on the controls.
frmDrinkPrices::frmDrinkPrices(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent)
    : QDialog(parent), m_session(session), m_host(host), m_platform(platform)
{
    setObjectName(u"frmDrinkPrices"_s);
    setWindowTitle(tr("Drink Price Worksheet"));
    buildControls();
    Form_Load();
}

// Finds the window to keep the worksheet with. Called from a dialog of the main window, top starts
// as that dialog, moves to the main window and stops there, because it has no parent. A null
// window leaves top null.
frmDrinkPrices& frmDrinkPrices::Kept(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* window)
{
    QWidget* top = window ? window->window() : nullptr;
    // A dialog's own top-level window is the dialog: the worksheet is kept with the window
    // that owns it (the main window).
    while (top && top->parentWidget())
        top = top->parentWidget()->window();
    return KeptDialog<frmDrinkPrices>(top, session, host, platform, top);
}

// Widgets are created without a parent and get one when their layout is installed. No control is
// given a value here; that is left to Form_Load and SetEntries.
void frmDrinkPrices::buildControls()
{
    auto* noteIcon = named(new QLabel, u"imgNote"_s);
    noteIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    noteIcon->setAlignment(Qt::AlignTop);
    Label6 = named(new QLabel(tr("NOTE: If you have changed the prices of any ingredients, be sure to recalculate all "
                                 "the drink costs before setting any drink prices based on cost.")),
                   u"Label6"_s);
    Label6->setWordWrap(true);
    auto* note = new QHBoxLayout;
    note->addWidget(noteIcon);
    note->addWidget(Label6, 1);

    // The choice of base.
    frmCalc = named(new QGroupBox(tr("Calculate &Prices")), u"frmCalc"_s);
    optMarkup = named(new QRadioButton(tr("Based on % &Markup from cost")), u"optMarkup"_s);
    lblMark1 = named(new QLabel(tr("&Where the markup is")), u"lblMark1"_s);
    txtMarkupPct = named(new QLineEdit, u"txtMarkupPct"_s);
    lblMark2 = named(new QLabel(u"%"_s), u"lblMark2"_s);
    optIncrease = named(new QRadioButton(tr("Based on % &Increase or decrease from current price")), u"optIncrease"_s);
    lblInc1 = named(new QLabel(tr("W&here the markup is")), u"lblInc1"_s);
    txtIncreasePct = named(new QLineEdit, u"txtIncreasePct"_s);
    lblInc2 = named(new QLabel(tr("% (use negative numbers for a decrease)")), u"lblInc2"_s);
    // As buddies of the boxes, the labels make their Alt keys move the cursor into them.
    lblMark1->setBuddy(txtMarkupPct);
    lblInc1->setBuddy(txtIncreasePct);
    for (QLineEdit* box : {txtMarkupPct, txtIncreasePct}) {
        box->setMaximumWidth(80);
        box->setAlignment(Qt::AlignRight);
    }
    // Both radio buttons become children of frmCalc through this layout, which is what makes them
    // exclude each other. SetEntries counts on that and checks just one of them.
    auto* calc = new QGridLayout(frmCalc);
    // The empty first column indents each percentage row below its radio button, which spans all
    // four columns.
    calc->setColumnMinimumWidth(0, 20);
    calc->addWidget(optMarkup, 0, 0, 1, 4);
    calc->addWidget(lblMark1, 1, 1);
    calc->addWidget(txtMarkupPct, 1, 2);
    calc->addWidget(lblMark2, 1, 3);
    calc->addWidget(optIncrease, 2, 0, 1, 4);
    calc->addWidget(lblInc1, 3, 1);
    calc->addWidget(txtIncreasePct, 3, 2);
    calc->addWidget(lblInc2, 3, 3);
    calc->setColumnStretch(3, 1);

    // The options.
    frmOptions = named(new QGroupBox(tr("Op&tions")), u"frmOptions"_s);
    chkZeroOnly = named(new QCheckBox(tr("&Apply only to drinks with a current price of 0")), u"chkZeroOnly"_s);
    Label7 = named(new QLabel(tr("&Round calculated prices up to the nearest")), u"Label7"_s);
    cmbRounding = named(new QComboBox, u"cmbRounding"_s);
    Label7->setBuddy(cmbRounding);
    KeepWheelOff(cmbRounding);
    chkForceMinPrice = named(new QCheckBox(tr("&Force the minimum price of any drink to")), u"chkForceMinPrice"_s);
    txtMinPrice = named(new QLineEdit, u"txtMinPrice"_s);
    txtMinPrice->setMaximumWidth(100);
    txtMinPrice->setAlignment(Qt::AlignRight);
    auto* opts = new QGridLayout(frmOptions);
    opts->addWidget(chkZeroOnly, 0, 0, 1, 3);
    opts->addWidget(Label7, 1, 0);
    opts->addWidget(cmbRounding, 1, 1);
    opts->addWidget(chkForceMinPrice, 2, 0);
    opts->addWidget(txtMinPrice, 2, 1);
    opts->setColumnStretch(2, 1);

    // The run's progress, shown only while one is on.
    pbStatus = named(new QProgressBar, u"pbStatus"_s);
    pbStatus->setTextVisible(false);
    cmdStop = named(new QPushButton(tr("&Stop")), u"cmdStop"_s);
    lblStatus = named(new QLabel, u"lblStatus"_s);
    auto* run = new QHBoxLayout;
    run->addWidget(pbStatus, 1);
    run->addWidget(cmdStop);
    run->addWidget(lblStatus, 1);

    cmdRecalc = named(new QPushButton(tr("R&ecalculate all Costs")), u"cmdRecalc"_s);
    cmdUpdate = named(new QPushButton(tr("&Update Prices")), u"cmdUpdate"_s);
    cmdOK = named(new QPushButton(tr("&OK")), u"cmdOK"_s);
    cmdCancel = named(new QPushButton(tr("&Cancel")), u"cmdCancel"_s);
    // Enter presses OK in settings mode and nothing else: a mass update is never a key away.
    for (QPushButton* b : {cmdRecalc, cmdUpdate, cmdCancel, cmdStop})
        b->setAutoDefault(false);
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRecalc);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(note);
    layout->addWidget(frmCalc);
    layout->addWidget(frmOptions);
    layout->addLayout(run);
    layout->addLayout(buttons);

    // One connection is enough for the pair: choosing optIncrease unchecks optMarkup, and that
    // emits toggled as well.
    connect(optMarkup, &QRadioButton::toggled, this, [this] { optMarkup_Click(); });
    connect(chkForceMinPrice, &QCheckBox::toggled, this, [this] { applyEnabling(); });
    connect(cmdRecalc, &QPushButton::clicked, this, &frmDrinkPrices::cmdRecalc_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmDrinkPrices::cmdUpdate_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDrinkPrices::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDrinkPrices::cmdCancel_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmDrinkPrices::cmdStop_Click);
}

// Runs once, from the constructor.
void frmDrinkPrices::Form_Load()
{
    // The position in this list is the value kept as the rounding entry. The list must be filled
    // before SetEntries, which accepts only an index that the box holds.
    cmbRounding->clear();
    for (const Money& step : RoundingSteps())
        cmbRounding->addItem(step.toCurrencyString());
    SetEntries(pricing::WorksheetEntries{});
    pbStatus->setVisible(false);
    cmdStop->setVisible(false);
    // Room for either mode's buttons, so that the size does not jump between them.
    cmdOK->setVisible(true);
    // All four mode buttons count in this size, while the hidden progress bar and Stop button do
    // not.
    adjustSize();
    setMinimumSize(sizeHint());
    platform::CenterForm(this);
}

// Prepares one showing: picks the mode's buttons, puts the stored settings into the boxes and
// notes them as the state to compare with. The dialog is reused, so each of these has to be done
// again every time.
void frmDrinkPrices::Form_Show(Mode mode)
{
    m_mode = mode;
    const bool full = mode == Mode::Full;
    cmdRecalc->setVisible(full);
    cmdUpdate->setVisible(full);
    cmdOK->setVisible(!full);
    lblStatus->clear();
    // Starting from the boxes means that without an open session they simply keep what they held.
    pricing::WorksheetEntries entries = Entries();
    if (m_session.IsOpen()) {
        Status loaded = pricing::LoadWorksheetRules(m_session.Db(), entries);
        if (!loaded)
            platform::ShowError(m_platform, tr("The price settings could not be read: "), loaded.error());
    }
    SetEntries(entries);
    // Read back from the controls and not copied from the loaded values. A value that a control
    // did not take, such as a rounding index outside the list, then does not count as a change by
    // the user.
    m_shown = Entries();
}

// Compares the boxes with the state noted by Form_Show, for the question in reject. A minimum
// price typed while its check box is off, for example, does not count as a change.
bool frmDrinkPrices::Changed() const
{
    const pricing::WorksheetEntries now = Entries();
    // The box of the option not chosen is not a rule: it is neither stored nor asked about.
    return now.base != m_shown.base || now.percentText() != m_shown.percentText() || now.zeroOnly != m_shown.zeroOnly ||
           now.rounding != m_shown.rounding || now.forceMinimum != m_shown.forceMinimum ||
           (now.forceMinimum && now.minPrice != m_shown.minPrice);
}

int frmDrinkPrices::ShowFull()
{
    Form_Show(Mode::Full);
    // The refresh follows whatever the result is, because costs recalculated during the dialog
    // stay changed even if it is then cancelled.
    const int result = exec();
    // A changed price or cost shows at once.
    m_host.ShowDrink(m_host.CurrentDrinkName());
    return result;
}

// Only settings can be stored in this mode, so no drink needs to be shown again.
int frmDrinkPrices::ShowSettings()
{
    Form_Show(Mode::Settings);
    return exec();
}

// Takes the texts just as typed; whether they are usable is for checkEntries to find out.
pricing::WorksheetEntries frmDrinkPrices::Entries() const
{
    pricing::WorksheetEntries e;
    e.base = optIncrease->isChecked() ? pricing::MarkupBase::Current : pricing::MarkupBase::Cost;
    e.markupPct = txtMarkupPct->text();
    e.increasePct = txtIncreasePct->text();
    e.zeroOnly = chkZeroOnly->isChecked();
    // A combo box without a selection reports -1, which becomes the first step.
    e.rounding = std::max(0, cmbRounding->currentIndex());
    e.forceMinimum = chkForceMinPrice->isChecked();
    e.minPrice = txtMinPrice->text();
    return e;
}

void frmDrinkPrices::SetEntries(const pricing::WorksheetEntries& e)
{
    (e.base == pricing::MarkupBase::Cost ? optMarkup : optIncrease)->setChecked(true);
    txtMarkupPct->setText(e.markupPct);
    txtIncreasePct->setText(e.increasePct);
    chkZeroOnly->setChecked(e.zeroOnly);
    // An index outside the list leaves the current selection alone.
    if (e.rounding >= 0 && e.rounding < cmbRounding->count())
        cmbRounding->setCurrentIndex(e.rounding);
    chkForceMinPrice->setChecked(e.forceMinimum);
    txtMinPrice->setText(e.minPrice);
    // Needed besides the toggled connections, because those stay silent when a button already has
    // the state it is given.
    applyEnabling();
}

void frmDrinkPrices::optMarkup_Click()
{
    applyEnabling();
}

// Works out every enabled state from the two controls alone, so it can be called at any time and
// in any order.
void frmDrinkPrices::applyEnabling()
{
    const bool markup = optMarkup->isChecked();
    // The casts give the list a single element type; with mixed pointer types the loop would not
    // compile.
    for (QWidget* w :
         {static_cast<QWidget*>(lblMark1), static_cast<QWidget*>(txtMarkupPct), static_cast<QWidget*>(lblMark2)})
        w->setEnabled(markup);
    for (QWidget* w :
         {static_cast<QWidget*>(lblInc1), static_cast<QWidget*>(txtIncreasePct), static_cast<QWidget*>(lblInc2)})
        w->setEnabled(!markup);
    txtMinPrice->setEnabled(chkForceMinPrice->isChecked());
}

// Tells the user what is wrong before returning false, so callers only have to stop. An empty
// optional means that the entries were accepted.
bool frmDrinkPrices::checkEntries()
{
    if (const std::optional<QString> refused = pricing::CheckWorksheetEntries(Entries())) {
        m_platform.inform(*refused, platform::MessageIcon::Exclamation);
        return false;
    }
    return true;
}

// Switches between input and run. Events are let through during a run, so everything that could
// change the entries or start a second run is disabled, and only Stop is left. lblStatus gives way
// to the bar and comes back afterwards for the result.
void frmDrinkPrices::setRunning(bool running)
{
    m_bRunning = running;
    // Cleared at both ends of a run, so a Stop pressed in one run cannot cancel the next.
    m_bStopRequested = false;
    for (QWidget* w :
         {static_cast<QWidget*>(frmCalc), static_cast<QWidget*>(frmOptions), static_cast<QWidget*>(cmdRecalc),
          static_cast<QWidget*>(cmdUpdate), static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdCancel)})
        w->setEnabled(!running);
    pbStatus->setVisible(running);
    cmdStop->setVisible(running);
    lblStatus->setVisible(!running);
    if (running) {
        pbStatus->setValue(0);
        // The button that started the run has just been disabled, so the keyboard focus moves to
        // the one that still works.
        cmdStop->setFocus();
    }
}

// Supplies the two callbacks of a run: start receives the number of drinks, step the number done,
// and step returns false once Stop was pressed.
pricing::RunProgress frmDrinkPrices::progress()
{
    // The timer and the total are used by both callbacks after this function has returned, so they
    // are held in shared pointers that the lambdas copy.
    auto shown = std::make_shared<QElapsedTimer>();
    auto maximum = std::make_shared<qint64>(0);
    pricing::RunProgress p;
    p.start = [this, shown, maximum](qint64 drinks) {
        *maximum = drinks;
        // A range of 0 to 0 would turn the bar into a busy indicator, so an empty run gets a
        // maximum of 1. The upper limit is there because the bar counts in int.
        pbStatus->setRange(0, static_cast<int>(std::clamp<qint64>(drinks, 1, INT_MAX)));
        pbStatus->setValue(0);
        shown->start();
        m_platform.processEvents();
    };
    // The bar is redrawn, and the Stop button heard, every 50 ms and at the last drink.
    p.step = [this, shown, maximum](qint64 done) {
        // With 200 drinks, a call for drink 40 that comes 20 ms after the last redraw only reports
        // the stop flag; the call for drink 200 fails the first test and is always drawn.
        if (done < *maximum && shown->isValid() && shown->elapsed() < kRedrawEveryMs)
            return !m_bStopRequested;
        shown->start();
        pbStatus->setValue(static_cast<int>(std::clamp<qint64>(done, 0, INT_MAX)));
        m_platform.processEvents();
        // Read after the events were handled, so a click on Stop heard just now takes effect in
        // this same call.
        return !m_bStopRequested;
    };
    return p;
}

void frmDrinkPrices::cmdRecalc_Click()
{
    if (m_bRunning || !m_session.IsOpen())
        return;
    Result<pricing::RunOutcome> outcome = Result<pricing::RunOutcome>(pricing::RunOutcome{});
    {
        // The block ends the wait cursor's lifetime before any message or result is shown.
        platform::WaitCursor wait(m_platform);
        setRunning(true);
        outcome = m_session.RecordStep(tr("Recalculate all Costs"),
                                       [&] { return pricing::RecalculateAllCosts(m_session.Db(), progress()); });
        setRunning(false);
    }
    if (!outcome) {
        platform::ShowError(m_platform, tr("The drink costs could not be recalculated, so no cost was changed.\n\n"),
                            outcome.error());
        return;
    }
    if (outcome->cancelled) {
        lblStatus->setText(tr("Stopped: no cost was changed."));
        return;
    }
    // The dialog stays open, so that prices can next be worked out from the new costs.
    lblStatus->setText(tr("The costs of %1 drinks were recalculated.").arg(outcome->drinks));
    Q_EMIT drinksRepriced();
}

// Checks the entries, counts the drinks, asks, and only then runs. A refusal at any step leaves
// the dialog open with its entries. After a completed run the dialog closes.
void frmDrinkPrices::cmdUpdate_Click()
{
    if (m_bRunning || !m_session.IsOpen())
        return;
    if (!checkEntries())
        return;
    // A mass change is asked about, naming how many drinks it reprices.
    const bool zeroOnly = chkZeroOnly->isChecked();
    // Counted with the same zeroOnly value that picks the wording, so number and text belong
    // together.
    Result<qint64> count = pricing::DrinksToReprice(m_session.Db(), zeroOnly);
    if (!count) {
        platform::ShowError(m_platform, tr("The drinks to price could not be counted.\n\n"), count.error());
        return;
    }
    // The arg call applies only to the plural texts; those for one drink have no %1. QLocale
    // groups the digits, so 1200 reads 1,200 in an English locale.
    const QString question =
        count.value() == 1
            ? (zeroOnly ? tr("Update Prices sets a new price for the 1 drink whose price is 0.  Go on?")
                        : tr("Update Prices sets a new price for 1 drink.  Go on?"))
            : (zeroOnly ? tr("Update Prices sets a new price for the %1 drinks whose price is 0.  Go on?")
                        : tr("Update Prices sets a new price for all %1 drinks.  Go on?"))
                  .arg(QLocale().toString(count.value()));
    if (m_platform.message({question, {}, platform::MessageIcon::Question, platform::MessageButtons::OkCancel}) !=
        platform::MessageAnswer::Ok)
        return;
    Result<pricing::RunOutcome> outcome = Result<pricing::RunOutcome>(pricing::RunOutcome{});
    {
        platform::WaitCursor wait(m_platform);
        setRunning(true);
        // The entries are read again here, but they are still the ones that were checked, because
        // their boxes are disabled during the run.
        outcome = m_session.RecordStep(tr("Update Prices"),
                                       [&] { return pricing::UpdatePrices(m_session.Db(), Entries(), progress()); });
        setRunning(false);
    }
    if (!outcome) {
        platform::ShowError(m_platform,
                            tr("The drink prices could not be updated, so neither the prices nor the price settings "
                               "were changed.\n\n"),
                            outcome.error());
        return;
    }
    if (outcome->cancelled) {
        lblStatus->setText(tr("Stopped: no price was changed."));
        return;
    }
    // Listeners hear of the new prices before the dialog closes. accept does not pass through
    // reject, so no question about discarding changes comes up.
    Q_EMIT drinksRepriced();
    accept();
}

// In settings mode the entries are checked and stored before the dialog closes; a failure at
// either step keeps it open. In full mode it merely closes.
void frmDrinkPrices::cmdOK_Click()
{
    if (m_bRunning)
        return;
    if (m_mode != Mode::Settings) {
        accept();
        return;
    }
    if (!checkEntries())
        return;
    // With no open session there is nowhere to store the settings, so the dialog ends as
    // cancelled, after the usual question if something was changed.
    if (!m_session.IsOpen()) {
        reject();
        return;
    }
    Status stored = pricing::StoreWorksheetRules(m_session.Db(), Entries());
    if (!stored) {
        platform::ShowError(m_platform, tr("The price settings could not be stored.\n\n"), stored.error());
        return;
    }
    accept();
}

void frmDrinkPrices::cmdCancel_Click()
{
    if (m_bRunning)
        return;
    reject();
}

// Only sets a flag; the run learns of it from the return value of its next step.
void frmDrinkPrices::cmdStop_Click()
{
    if (m_bRunning)
        m_bStopRequested = true;
}

// Besides Cancel, Esc and the title bar's close button arrive here too, so the running check and
// the question cover every way of backing out.
void frmDrinkPrices::reject()
{
    // The run is still on the call stack below this event, so closing is taken as a request to
    // stop and the dialog stays open.
    if (m_bRunning) {
        cmdStop_Click();
        return;
    }
    if (Changed()) {
        const platform::MessageAnswer answer = m_platform.message(
            {tr("Discard the changes?"), {}, platform::MessageIcon::Question, platform::MessageButtons::YesNo});
        if (answer != platform::MessageAnswer::Yes)
            return;
    }
    QDialog::reject();
}

} // namespace qfx::gui
