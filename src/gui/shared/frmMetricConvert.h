// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace qfx::platform {
class Platform;
}

namespace qfx::gui {

// "English / Metric Conversion Utility and Reference": the unit calculator and four pages of
// reference tables. Created once and kept, so the last amount, units and page stay.
class frmMetricConvert : public QDialog
{
    Q_OBJECT

public:
    frmMetricConvert(platform::Platform& platform, QWidget* parent = nullptr, const QString& helpFile = {});

    // Handlers, public so that tests can drive them as the user would.
    void cmdConvert_Click();
    void tabConversion_Click(int index);

private:
    QWidget* buildCalculatorPage();
    static QWidget* buildReferencePage(int pageIndex);
    void clearResult();

    platform::Platform& m_platform;
    QString m_helpFile;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_frames = nullptr;
    QLineEdit* m_source = nullptr;
    QLineEdit* m_result = nullptr;
    QComboBox* m_from = nullptr;
    QComboBox* m_to = nullptr;
};

} // namespace qfx::gui
