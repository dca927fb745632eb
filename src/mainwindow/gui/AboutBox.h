#pragma once

#include <QDialog>

class QPushButton;
class QFrame;

namespace qfx::gui {

// "About Quaffix for Windows": product name, version, picture and the acknowledgements.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);

private:
    void toggleThanks();

    QPushButton* m_done = nullptr;
    QPushButton* m_thanks = nullptr;
    QFrame* m_panel = nullptr;
};

} // namespace qfx::gui
