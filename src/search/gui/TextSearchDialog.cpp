// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/gui/TextSearchDialog.h"

#include "platform/errormessage.h"
#include "platform/platform.h"
#include "platform/qt/CenterForm.h"
#include "platform/qt/ImageLists.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qfx::gui {

namespace {

// Supplies the picture and help keyword for each search criterion, and the dialog that the text
// searches share. The constructor builds the widgets and connections once; each showing empties
// the text box, while the match choice and the history last as long as the object. OK_Click turns
// the input into a request for SearchAndShow and closes the dialog only when something was found.
QString pictureFile(search::Criterion criterion)
{
    // There is no default label, so a compiler can warn when a criterion is added without a
    // picture. A value outside these cases gets an empty path.
    switch (criterion) {
    case search::Criterion::Name:
        return u":/art/toolbar/toolSearchName.svg"_s;
    case search::Criterion::Ingredient:
        return u":/art/toolbar/toolSearchIng.svg"_s;
    case search::Criterion::Recipe:
        return u":/art/toolbar/toolSearchRec.svg"_s;
    case search::Criterion::Category:
        return u":/art/toolbar/toolSearchCat.svg"_s;
    case search::Criterion::Glass:
        return u":/art/toolbar/toolSearchGlass.svg"_s;
    }
    return {};
}

} // namespace

QString SearchHelpKeyword(search::Criterion criterion)
{
    // The keywords reach showHelp as written here, whatever language the dialog is shown in.
    switch (criterion) {
    case search::Criterion::Name:
        return u"search by name"_s;
    case search::Criterion::Ingredient:
        return u"search by ingredient"_s;
    case search::Criterion::Recipe:
        return u"search by recipe"_s;
    case search::Criterion::Category:
        return u"search by category"_s;
    case search::Criterion::Glass:
        return u"search by glassware"_s;
    }
    return {};
}

QPixmap SearchPicture(search::Criterion criterion)
{
    return QIcon(pictureFile(criterion)).pixmap(QSize(32, 32));
}

TextSearchDialog::TextSearchDialog(search::Criterion criterion, const QString& caption, const QString& objectName,
                                   Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent,
                                   const QString& helpFile)
    : QDialog(parent), m_criterion(criterion), m_session(session), m_host(host), m_platform(platform)
{
    // Comes before SearchPicture below, which reads its picture from the :/art resources.
    InitArtResources();
    setObjectName(objectName);
    setWindowTitle(caption);
    // No close box: the dialog ends by OK or Cancel (Esc).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Label1 = new QLabel(tr("Enter the text to search for and click on Ok."));
    Label1->setObjectName(u"Label1"_s);
    Label2 = new QLabel(tr("Press F1 for Help"));
    Label2->setObjectName(u"Label2"_s);
    Picture = new QLabel;
    Picture->setObjectName(u"Picture"_s);
    Picture->setPixmap(SearchPicture(criterion));

    // The text box with a drop-down of the last texts searched for in this run.
    SearchHistory = new QComboBox;
    SearchHistory->setObjectName(u"SearchHistory"_s);
    SearchHistory->setAccessibleName(tr("Text to search for"));
    SearchHistory->setEditable(true);
    // Leaves filling the drop-down to remember; under Qt's default policy Enter would add the text
    // as well.
    SearchHistory->setInsertPolicy(QComboBox::NoInsert);
    SearchHistory->setMaxVisibleItems(kHistoryTexts);
    SearchText = new QLineEdit;
    SearchText->setObjectName(u"SearchText"_s);
    SearchText->setAccessibleName(tr("Text to search for"));
    // The combo box takes ownership of this line edit and drops the one setEditable made. The
    // completer call has to follow, because it acts on the line edit then in use.
    SearchHistory->setLineEdit(SearchText);
    SearchHistory->setCompleter(nullptr); // the text is searched as typed, not completed

    auto* panel = new QGroupBox;
    panel->setObjectName(u"Frame1"_s);
    MatchAll = new QRadioButton(tr("Match all instances"));
    MatchAll->setObjectName(u"MatchAll"_s);
    MatchFirst = new QRadioButton(tr("Match first letters only"));
    MatchFirst->setObjectName(u"MatchFirst"_s);
    MatchAll->setChecked(true);
    // The layout makes both radio buttons children of the panel, and buttons with the same parent
    // exclude each other.
    auto* options = new QVBoxLayout(panel);
    options->addWidget(MatchAll);
    options->addWidget(MatchFirst);

    OK = new QPushButton(tr("&OK"));
    OK->setObjectName(u"OK"_s);
    OK->setDefault(true);
    Cancel = new QPushButton(tr("&Cancel"));
    Cancel->setObjectName(u"Cancel"_s);
    // A push button in a dialog otherwise becomes the default while it has the focus; this way
    // Enter still means OK.
    Cancel->setAutoDefault(false);

    auto* head = new QHBoxLayout;
    head->addWidget(Picture, 0, Qt::AlignTop);
    head->addWidget(Label1, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    buttons->addStretch();

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(SearchHistory);
    left->addWidget(panel);
    middle->addLayout(left, 1);
    middle->addLayout(buttons);

    // The widgets were made without a parent; setting the layout tree on the dialog makes them
    // part of it, and they are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(middle);
    layout->addWidget(Label2);

    connect(OK, &QPushButton::clicked, this, &TextSearchDialog::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &TextSearchDialog::Cancel_Click);
    // Without a help file F1 gets no shortcut. The lambda holds its own copy of the name, as the
    // reference may not outlive the constructor call.
    if (!helpFile.isEmpty()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this, [this, helpFile] {
            m_platform.showHelp(helpFile, platform::HelpCommand::Search, SearchHelpKeyword(m_criterion));
        });
    }
    // The hint is complete only now that the layout is filled. The width is at least 380: a hint
    // of 300 by 180 gives 380 by 180.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
    platform::CenterForm(this);
}

void TextSearchDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void TextSearchDialog::Form_Activate()
{
    // A new text each time (the earlier ones in the drop-down); the match choice stays as it
    // was left.
    SearchHistory->setCurrentIndex(-1);
    SearchText->clear();
    SearchText->setFocus();
}

QStringList TextSearchDialog::History() const
{
    QStringList texts;
    for (int i = 0; i < SearchHistory->count(); ++i)
        texts << SearchHistory->itemText(i);
    return texts;
}

void TextSearchDialog::remember(const QString& text)
{
    if (text.isEmpty())
        return;
    // The comparison is exact, so "Gin" and "gin" stay two entries. Going backwards keeps the
    // remaining row numbers valid after a removal.
    for (int i = SearchHistory->count() - 1; i >= 0; --i) {
        if (SearchHistory->itemText(i) == text)
            SearchHistory->removeItem(i);
    }
    SearchHistory->insertItem(0, text);
    while (SearchHistory->count() > kHistoryTexts)
        SearchHistory->removeItem(SearchHistory->count() - 1);
    // Inserting into an empty combo box makes the new entry current; -1 leaves no entry chosen.
    SearchHistory->setCurrentIndex(-1);
}

void TextSearchDialog::OK_Click()
{
    search::SearchRequest request;
    request.criterion = m_criterion;
    // Read before remember is called, since its changes to the drop-down can also change the text
    // box.
    request.text = SearchText->text();
    request.matchFirst = MatchFirst->isChecked();
    remember(request.text);

    Result<bool> found = false;
    {
        // The inner block ends the wait cursor before an error is shown or the beep sounds, which
        // is why found is declared outside it.
        platform::WaitCursor wait(m_platform);
        found = search::SearchAndShow(m_session, m_host, request);
    }
    if (!found) {
        platform::ShowError(m_platform, found.error());
        return;
    }
    // No match keeps the dialog open with an empty box for another try; the text just used is
    // already in the drop-down.
    if (!found.value()) {
        m_platform.beep();
        SearchText->clear();
        SearchText->setFocus();
        return;
    }
    // Directly connected receivers run before accept closes the dialog.
    Q_EMIT searchDone();
    accept();
}

void TextSearchDialog::Cancel_Click()
{
    reject();
}

} // namespace qfx::gui
