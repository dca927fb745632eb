// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Print Drinks": the printer, the title, the drinks to print, the format and the content
// options; "&Print" runs the chosen layout, "Pre&view" shows it first. Created once and kept,
// so that the format and the options stay for the rest of the run.

#include "printing/printdata.h"

#include <QDialog>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace qfx {
class DrinkHost;
class Session;
} // namespace qfx

namespace qfx::platform {
class Platform;
}

namespace qfx::gui {

class frmPrint : public QDialog
{
    Q_OBJECT

public:
    frmPrint(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr,
             const QString& helpFile = {});
    ~frmPrint() override;

    // Fill: the drinks to offer (each once) and those to preselect; then the Activate step
    // (the "&Format" page shown, the counts written).
    void Fill(const QStringList& names, const QStringList& preselected = {});

    // Makes the page printer for a run: the printer's device name and, for the PDF entry,
    // the file chosen. Tests put a recording printer here.
    using PrinterFactory =
        std::function<std::unique_ptr<print::PagePrinter>(const QString& printer, const QString& pdfPath)>;
    void setPrinterFactory(PrinterFactory factory) { m_factory = std::move(factory); }
    // The printer of the last run (kept until the next one), for tests.
    print::PagePrinter* lastPrinter() const { return m_last.get(); }

    // What the controls ask for.
    print::Layout chosenLayout() const;
    print::PrintOptions chosenOptions() const;
    QStringList selectedDrinks() const;

    // Handlers, public so that tests can drive them as the user would.
    void Done_Click();
    void cmdPreview_Click();
    void btnSelectAll_Click();
    void txtFilter_Change();
    void cmdPageSetup_Click();
    void btnClearSelect_Click();
    void tsPrint_Click(int index);
    void FormatOption_Click();
    void UpdateSelCount();

Q_SIGNALS:
    // A run ended: how many drinks it printed (0 when nothing was printed).
    void printed(int drinks);

private:
    QWidget* buildFormatPage();
    QWidget* buildOptionsPage();
    QWidget* buildSpecialPage();
    // The paper size check and the PDF file name; nothing when the run must not go on.
    std::optional<print::PrintOptions> prepareRun(QString& pdfPath, bool forPreview);

    Session& m_session;
    DrinkHost& m_host;
    platform::Platform& m_platform;
    PrinterFactory m_factory;
    std::unique_ptr<print::PagePrinter> m_last;
    QString m_lastPdfDir;
    bool m_counting = true;

    QComboBox* m_printers = nullptr;
    QLineEdit* m_title = nullptr;
    QListWidget* m_list = nullptr;
    QLineEdit* m_filter = nullptr;
    QLabel* m_availCount = nullptr;
    QLabel* m_selCount = nullptr;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QButtonGroup* m_formats = nullptr;
    QRadioButton* m_condensed = nullptr;
    QRadioButton* m_booklet = nullptr;
    QRadioButton* m_index = nullptr;
    QRadioButton* m_bc = nullptr;
    QRadioButton* m_smallRotary = nullptr;
    QRadioButton* m_largeRotary = nullptr;
    QRadioButton* m_indexCards = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QLabel* m_widthLabel = nullptr;
    QLabel* m_heightLabel = nullptr;
    QCheckBox* m_glasses = nullptr;
    QCheckBox* m_category = nullptr;
    QCheckBox* m_price = nullptr;
    QCheckBox* m_cost = nullptr;
    QCheckBox* m_mark = nullptr;
};

} // namespace qfx::gui
