/*
 * Searches and replaces in the current chapter or the whole book from a window that stays open
 * beside the editor. A command first gets a checked search from ReadySearch, then works on a copy
 * of the chapters inside RunJob, and only after that touches the editor, the hit list or the book.
 * Single replacements go through the editor's cursor, while replacing all goes through the book's
 * history. Results are reported with Tell, and the hit list keeps the searched texts and chapter
 * ids so that ShowHit can cope with later edits.
 */
#include "frame/FindReplaceDlg.h"

#include "BookCommands.h"
#include "FileErrorReport.h"
#include "Messages.h"
#include "PatternWords.h"
#include "TextJobStopped.h"
#include "TextJobWords.h"
#include "app/VellixDoc.h"
#include "frame/JobProgress.h"
#include "frame/SearchHitModel.h"
#include "views/VellixView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Auto-default is off so that a button with the focus does not take Enter over from the dialog's
// default button. The button has no parent until a layout gives it one.
QPushButton* NewButton(const QString& text, const QString& name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

CFindReplaceDlg::CFindReplaceDlg(CVellixDoc& document, CVellixView& editor, QWidget* parent)
    : QDialog(parent), m_document(document), m_editor(editor) {
    // The editor stays usable while this window is open, so text, selection and chapter can change
    // between two commands; the commands read them afresh instead of keeping them.
    setModal(false);
    m_pFind = new QLineEdit;
    m_pFind->setObjectName(QStringLiteral("find"));
    auto* findLabel = new QLabel(QCoreApplication::translate("FindReplaceDlg", "查找内容(&N):"));
    findLabel->setBuddy(m_pFind);
    m_pReplace = new QLineEdit;
    m_pReplace->setObjectName(QStringLiteral("replace"));
    m_pReplaceLabel = new QLabel(QCoreApplication::translate("FindReplaceDlg", "替换为(&P):"));
    m_pReplaceLabel->setBuddy(m_pReplace);
    m_pReplace->setPlaceholderText(
        QCoreApplication::translate("FindReplaceDlg", "正则表达式中 $1 是第一组，$$ 是 $"));

    m_pRegex = new QCheckBox(QCoreApplication::translate("FindReplaceDlg", "正则表达式(&X)"));
    m_pRegex->setObjectName(QStringLiteral("regex"));
    m_pMatchCase = new QCheckBox(QCoreApplication::translate("FindReplaceDlg", "区分大小写(&C)"));
    m_pMatchCase->setObjectName(QStringLiteral("matchCase"));
    m_pWholeBook = new QRadioButton(QCoreApplication::translate("FindReplaceDlg", "整本书(&B)"));
    m_pWholeBook->setObjectName(QStringLiteral("wholeBook"));
    m_pWholeBook->setChecked(true);
    m_pThisChapter = new QRadioButton(QCoreApplication::translate("FindReplaceDlg", "本目录(&T)"));
    m_pTitles = new QCheckBox(QCoreApplication::translate("FindReplaceDlg", "也查找标题(&I)"));
    m_pTitles->setObjectName(QStringLiteral("titles"));
    m_pTitles->setToolTip(QCoreApplication::translate(
        "FindReplaceDlg", "“全部替换”也替换目录标题中的每一处，与正文一起作为一步撤消"));
    m_pThisChapter->setObjectName(QStringLiteral("thisChapter"));
    auto* options = new QHBoxLayout;
    options->addWidget(m_pRegex);
    options->addWidget(m_pMatchCase);
    options->addSpacing(16);
    options->addWidget(new QLabel(QCoreApplication::translate("FindReplaceDlg", "范围：")));
    options->addWidget(m_pWholeBook);
    options->addWidget(m_pThisChapter);
    options->addSpacing(16);
    options->addWidget(m_pTitles);
    options->addStretch();

    auto* fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(m_pFind, 0, 1);
    fields->addWidget(m_pReplaceLabel, 1, 0);
    fields->addWidget(m_pReplace, 1, 1);
    fields->addLayout(options, 2, 0, 1, 2);
    // The fields stay together at the top beside the column of buttons.
    fields->setRowStretch(3, 1);

    m_pFindNext = NewButton(QCoreApplication::translate("FindReplaceDlg", "查找下一个(&F)"),
                            QStringLiteral("findNext"));
    // Enter in either text field therefore finds the next hit.
    m_pFindNext->setDefault(true);
    m_pFindPrevious = NewButton(QCoreApplication::translate("FindReplaceDlg", "查找上一个(&V)"),
                                QStringLiteral("findPrevious"));
    m_pFindAll = NewButton(QCoreApplication::translate("FindReplaceDlg", "全部查找(&L)"),
                           QStringLiteral("findAll"));
    m_pReplaceOne = NewButton(QCoreApplication::translate("FindReplaceDlg", "替换(&R)"),
                              QStringLiteral("replaceOne"));
    m_pReplaceAll = NewButton(QCoreApplication::translate("FindReplaceDlg", "全部替换(&A)"),
                              QStringLiteral("replaceAll"));
    QPushButton* close =
        NewButton(QCoreApplication::translate("FindReplaceDlg", "关闭"), QStringLiteral("close"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button :
         {m_pFindNext, m_pFindPrevious, m_pFindAll, m_pReplaceOne, m_pReplaceAll, close})
        buttons->addWidget(button);
    buttons->addStretch();

    m_pStatus = new QLabel;
    m_pStatus->setObjectName(QStringLiteral("status"));
    m_pStatus->setWordWrap(true);

    m_pHits = new CSearchHitModel(this);
    m_pHitList = new QTreeView;
    m_pHitList->setObjectName(QStringLiteral("hits"));
    m_pHitList->setModel(m_pHits);
    m_pHitList->setRootIsDecorated(false);
    // Lets the view take one row's height for all rows instead of measuring a long hit list row by
    // row.
    m_pHitList->setUniformRowHeights(true);
    m_pHitList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pHitList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pHitList->setAllColumnsShowFocus(true);
    m_pHitList->header()->resizeSection(CSearchHitModel::kChapter, 140);
    m_pHitList->header()->resizeSection(CSearchHitModel::kLine, 50);
    m_pHitList->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons);
    // The widgets above were made without a parent; adding the nested layouts to the dialog's own
    // layout hands them to the dialog, which then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pStatus);
    layout->addWidget(m_pHitList, 1);
    resize(620, 420);

    // Wraps a handler so that it runs inside RunCommand. The handler is captured by value because
    // the connection outlives this constructor's temporaries.
    auto command = [](const std::function<void()>& handler) {
        return [handler] { RunCommand(handler); };
    };
    connect(m_pFindNext, &QPushButton::clicked, this, command([this] { FindNext(true); }));
    connect(m_pFindPrevious, &QPushButton::clicked, this, command([this] { FindNext(false); }));
    connect(m_pFindAll, &QPushButton::clicked, this, command([this] { FindAll(); }));
    connect(m_pReplaceOne, &QPushButton::clicked, this, command([this] { ReplaceCurrent(); }));
    connect(m_pReplaceAll, &QPushButton::clicked, this, command([this] { ReplaceAll(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // A double click or a style that activates on one click can run ShowHit more than once for a
    // row; it just selects the same place again.
    for (auto signal : {&QTreeView::clicked, &QTreeView::activated})
        connect(m_pHitList, signal, this, [this](const QModelIndex& index) {
            RunCommand([this, index] { ShowHit(index.row()); });
        });
    connect(m_pFind, &QLineEdit::textChanged, this, &CFindReplaceDlg::UpdateButtons);
    // Another book: the hits listed were the last one's.
    connect(&m_document.GetBook(), &Book::bookReset, m_pHits, &CSearchHitModel::Clear);
    // The pattern starts empty and textChanged has not fired yet, so the buttons are disabled here
    // by hand.
    UpdateButtons();
}

CFindReplaceDlg::~CFindReplaceDlg() = default;

// One window serves both modes: finding hides the replace controls, whose contents and check marks
// are kept for the next time. Opening again while visible switches the mode and brings the window
// to the front.
void CFindReplaceDlg::Open(bool replace) {
    setWindowTitle(replace ? QCoreApplication::translate("FindReplaceDlg", "替换")
                           : QCoreApplication::translate("FindReplaceDlg", "查找"));
    for (QWidget* widget : {static_cast<QWidget*>(m_pReplaceLabel),
                            static_cast<QWidget*>(m_pReplace), static_cast<QWidget*>(m_pReplaceOne),
                            static_cast<QWidget*>(m_pReplaceAll), static_cast<QWidget*>(m_pTitles)})
        widget->setVisible(replace);
    // A selection within one line is what the user looks for.
    const QString selected = m_editor.textCursor().selectedText();
    // selectedText marks a paragraph break with U+2029, so its presence means several lines, and
    // the old pattern stays. In regex mode the selection is escaped to match itself: a.b becomes
    // a\.b.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_pFind->setText(m_pRegex->isChecked() ? QRegularExpression::escape(selected) : selected);
    show();
    raise();
    activateWindow();
    m_pFind->setFocus(Qt::OtherFocusReason);
    m_pFind->selectAll();
}

bool CFindReplaceDlg::HasPattern() const {
    return !m_pFind->text().isEmpty();
}

SearchQuery CFindReplaceDlg::Query() const {
    return {m_pFind->text(), m_pRegex->isChecked(), m_pMatchCase->isChecked()};
}

// Returns nothing once the user has been told why, so callers simply return. It has no test of its
// own for an empty pattern; for the buttons, UpdateButtons rules that out.
std::optional<TextSearch> CFindReplaceDlg::ReadySearch() const {
    if (m_document.GetBook().chapterCount() == 0) {
        AfxMessageBox(QCoreApplication::translate("FindReplaceDlg",
                                                  "这本书还没有目录，没有可以查找的文字。"));
        return std::nullopt;
    }
    TextSearch search(Query());
    if (!search.IsValid()) {
        AfxMessageBox(patternwords::InvalidSearch(search));
        return std::nullopt;
    }
    return search;
}

// The pair is the first chapter row and the number of chapters: with row 4 open in a book of 12,
// this gives {4, 1} for the chapter and {0, 12} for the book.
booksearch::Scope CFindReplaceDlg::Scope() const {
    const CBookState& state = m_document.GetBookState();
    if (m_pThisChapter->isChecked())
        return {state.CurrentChapter(), 1};
    return {0, state.ChapterCount()};
}

// Returns true only if the job ran to its end. Callers let the job fill a local result and must
// not use it after false, when it may be incomplete. A cancelled run is reported in the status
// line, a job stopped for another reason in a message box; other exceptions pass through to the
// caller.
bool CFindReplaceDlg::RunJob(const QString& label,
                             const std::function<void(const jobprogress::Progress&)>& job) {
    try {
        // F3 with the dialog closed: the progress blocks the window itself.
        if (jobprogress::Run(isVisible() ? this : parentWidget(), windowTitle(), label, job))
            return true;
        Tell(QCoreApplication::translate("FindReplaceDlg", "已取消，什么也没有改变。"));
    } catch (const TextJobStopped& stopped) {
        if (!stopped.cancelled)
            AfxMessageBox(textjobwords::Stopped(stopped), MessageIcon::Stop);
    }
    return false;
}

// The switch is left to whoever handles the signal, and the row is compared afterwards because the
// switch may not happen. The handler must run within the emit, so a queued connection would make
// this return false too early.
bool CFindReplaceDlg::ShowChapter(int row) {
    emit chapterRequested(row);
    return m_document.GetBookState().CurrentChapter() == row;
}

void CFindReplaceDlg::SelectInEditor(qsizetype start, qsizetype length) {
    // characterCount includes the final paragraph separator, so the last valid position is one
    // less. For the text "abc" it is 3, and a request for start 2, length 5 is cut to positions 2
    // to 3. A length of 0 leaves a bare caret.
    const int last = m_editor.document()->characterCount() - 1;
    QTextCursor cursor(m_editor.document());
    cursor.setPosition(int(std::clamp<qsizetype>(start, 0, last)));
    cursor.setPosition(int(std::clamp<qsizetype>(start + length, 0, last)),
                       QTextCursor::KeepAnchor);
    m_editor.setTextCursor(cursor);
    m_editor.ensureCursorVisible();
}

// The signal carries the same text out of the dialog, which matters when a search runs while the
// window is closed. An empty text clears the previous message.
void CFindReplaceDlg::Tell(const QString& text) {
    m_pStatus->setText(text);
    emit messageShown(text);
}

QString CFindReplaceDlg::NotFound() const {
    // Both values go into one arg call, which fills the places in a single pass; with chained
    // calls a pattern containing %1 or %2 could be taken for a place to fill.
    return QCoreApplication::translate("FindReplaceDlg", "%1找不到“%2”。")
        .arg(m_pThisChapter->isChecked() ? QCoreApplication::translate("FindReplaceDlg", "本目录中")
                                         : QString(),
             m_pFind->text());
}

void CFindReplaceDlg::UpdateButtons() {
    const bool pattern = HasPattern();
    for (QPushButton* button :
         {m_pFindNext, m_pFindPrevious, m_pFindAll, m_pReplaceOne, m_pReplaceAll})
        button->setEnabled(pattern);
}

void CFindReplaceDlg::FindNext(bool forward) {
    const auto search = ReadySearch();
    if (!search)
        return;
    const CBookState& state = m_document.GetBookState();
    // The editor's typing is searched as it stands.
    const std::vector<Chapter> chapters = state.Snapshot().chapters;
    const QTextCursor cursor = m_editor.textCursor();
    const int chapter = state.CurrentChapter();
    // Starting at the far edge of the selection keeps the current hit from being found again: with
    // 10 to 14 selected, forward starts at 14 and backward at 10.
    const qsizetype from = forward ? cursor.selectionEnd() : cursor.selectionStart();
    // A caret stands at an empty hit already.
    const bool afterEmpty = !cursor.hasSelection();
    const booksearch::Scope scope = Scope();
    booksearch::Next next;
    if (!RunJob(QCoreApplication::translate("FindReplaceDlg", "正在查找…"),
                [&](const jobprogress::Progress& progress) {
                    next = booksearch::FindNext(*search, chapters, scope, chapter, from, forward,
                                                afterEmpty, progress);
                }))
        return;
    if (!next.hit) {
        Tell(NotFound());
        return;
    }
    // The chapter must be open before selecting, because the hit's offsets count from the start of
    // that chapter's text.
    if (!ShowChapter(next.hit->chapter))
        return;
    SelectInEditor(next.hit->start, next.hit->length);
    QString note;
    if (next.wrapped) {
        const bool book = !m_pThisChapter->isChecked();
        note = forward ? (book ? QCoreApplication::translate("FindReplaceDlg",
                                                             "已查到书的末尾，从开头继续。")
                               : QCoreApplication::translate("FindReplaceDlg",
                                                             "已查到本目录的末尾，从开头继续。"))
                       : (book ? QCoreApplication::translate("FindReplaceDlg",
                                                             "已查到书的开头，从末尾继续。")
                               : QCoreApplication::translate("FindReplaceDlg",
                                                             "已查到本目录的开头，从末尾继续。"));
    }
    // Without a wrap the note is empty, which clears what an earlier search left in the status
    // line.
    Tell(note);
}

void CFindReplaceDlg::FindAll() {
    const auto search = ReadySearch();
    if (!search)
        return;
    const Book& book = m_document.GetBook();
    std::vector<Chapter> chapters = m_document.GetBookState().Snapshot().chapters;
    const booksearch::Scope scope = Scope();
    booksearch::Found found;
    if (!RunJob(QCoreApplication::translate("FindReplaceDlg", "正在查找…"),
                [&](const jobprogress::Progress& progress) {
                    found = booksearch::FindAll(*search, chapters, scope, progress);
                }))
        return;
    // Counted before the hits are moved into the model. The total can be larger than the list, and
    // the message then gives both numbers.
    const qsizetype listed = qsizetype(found.hits.size());
    // The searched texts go along with the hits so that ShowHit can tell whether a chapter has
    // changed, and the ids so that it can find a chapter whose row has shifted.
    m_pHits->SetHits(std::move(found.hits), std::move(chapters), book.chapterIds());
    // Kept because the fields may be edited while the list is still shown; ShowHit tests a hit
    // with the query that found it.
    m_listed = Query();
    if (found.total == 0)
        Tell(NotFound());
    else if (listed < found.total)
        Tell(QCoreApplication::translate("FindReplaceDlg", "共找到 %1 处，列出前 %2 处。")
                 .arg(found.total)
                 .arg(listed));
    else
        Tell(QCoreApplication::translate("FindReplaceDlg", "共找到 %1 处。").arg(found.total));
}

void CFindReplaceDlg::ShowHit(int row) {
    // A list without a current row passes -1 here.
    if (row < 0 || row >= m_pHits->rowCount())
        return;
    const SearchHit hit = m_pHits->Hit(row);
    // Looks the chapter up by id, since rows shift when chapters are added, moved or removed; a
    // negative index means it is no longer in the book.
    const int chapter = m_document.GetBook().indexOf(m_pHits->ChapterId(row));
    if (chapter < 0) {
        Tell(QCoreApplication::translate("FindReplaceDlg", "这一处所在的目录已经删除。"));
        return;
    }
    if (!ShowChapter(chapter))
        return;
    const QString text = m_editor.toPlainText();
    // The whole text is compared, so an edit anywhere in the chapter leads to the line and column
    // path below, even if the hit itself did not move.
    if (text == m_pHits->SearchedText(row)) {
        SelectInEditor(hit.start, hit.length);
        return;
    }
    // The chapter changed since it was searched: the same line and column,
    // the hit selected when it still stands there.
    const QTextBlock block = m_editor.document()->findBlockByNumber(int(hit.line - 1));
    if (!block.isValid()) {
        Tell(QCoreApplication::translate("FindReplaceDlg", "目录已改动，没有第 %1 行了。")
                 .arg(hit.line));
        return;
    }
    // Keeps the column but stops at the line's end, as a block's length includes its separator. A
    // hit at 120 in a line starting at 100 has column 20; if that line now starts at 130 with
    // length 16, the result is 130 + 15 = 145.
    const qsizetype start =
        block.position() + std::min<qsizetype>(hit.start - hit.lineStart, block.length() - 1);
    bool stands = false;
    try {
        // Used only as a test: a value means a match of this length stands at this place, and the
        // replacement text is thrown away. If the search is stopped, the hit counts as not
        // standing and only the caret is placed.
        stands = TextSearch(m_listed).ReplacementAt(text, start, hit.length, QString()).has_value();
    } catch (const TextJobStopped&) {
    }
    SelectInEditor(start, stands ? hit.length : 0);
    Tell(stands
             ? QString()
             : QCoreApplication::translate("FindReplaceDlg", "目录已改动，这一处已经不在原处。"));
}

void CFindReplaceDlg::ReplaceCurrent() {
    const auto search = ReadySearch();
    if (!search || m_editor.isReadOnly())
        return;
    QTextCursor cursor = m_editor.textCursor();
    std::optional<QString> by;
    // Gives a value only when the selection is itself a hit. That value may be an empty string,
    // which deletes the hit, so the code below tests the optional and not the text.
    try {
        by = search->ReplacementAt(m_editor.toPlainText(), cursor.selectionStart(),
                                   cursor.selectionEnd() - cursor.selectionStart(),
                                   m_pReplace->text());
    } catch (const TextJobStopped& stopped) {
        AfxMessageBox(textjobwords::Stopped(stopped), MessageIcon::Stop);
        return;
    }
    // The hit is replaced as typing in the editor, which undoes it; then the
    // next hit is selected. A selection that is no hit is only moved on.
    if (by) {
        cursor.insertText(*by);
        // textCursor returned a copy, so the moved cursor must be set back. It stands after the
        // inserted text, and FindNext goes on from there: replacing a at 5 to 6 with aa continues
        // from 7 and does not match the new text again.
        m_editor.setTextCursor(cursor);
    }
    // This writes its own status, perhaps a wrap note or "not found", so the replacement message
    // is put in front of it afterwards.
    FindNext(true);
    if (by)
        Tell(QCoreApplication::translate("FindReplaceDlg", "已替换 1 处。") + m_pStatus->text());
}

void CFindReplaceDlg::ReplaceAll() {
    const auto search = ReadySearch();
    if (!search)
        return;
    CBookHistory& history = m_document.GetHistory();
    // What was typed goes into the book first (a step of its own), so the
    // replacement works on it and undo never loses it.
    if (!history.CommitTyping())
        return;
    // Must be read after the typing is committed, or the replacement would be worked out from the
    // text before it and overwrite it.
    const std::vector<Chapter> chapters = m_document.GetBook().content().chapters;
    const booksearch::Scope scope = Scope();
    const QString replacement = m_pReplace->text();
    const bool titles = m_pTitles->isChecked();
    booksearch::Replaced replaced;
    // The job only computes new texts from the copy; the book is untouched until SetTexts, so a
    // cancelled or stopped run has nothing to roll back.
    if (!RunJob(QCoreApplication::translate("FindReplaceDlg", "正在替换…"),
                [&](const jobprogress::Progress& progress) {
                    replaced = booksearch::ReplaceAll(*search, chapters, scope, replacement, titles,
                                                      progress);
                }))
        return;
    if (replaced.texts.empty() && replaced.titles.empty()) {
        Tell(NotFound());
        return;
    }
    // Texts and titles go in one call, so that one undo restores both. If it fails, the hit list
    // is kept.
    if (!chaptercommands::SetTexts(history,
                                   QCoreApplication::translate("FindReplaceDlg", "全部替换"),
                                   replaced.texts, replaced.titles))
        return;
    // The hits listed are gone.
    m_pHits->Clear();
    // The wording follows the check box and not the outcome: with titles included, the message
    // shows their counts even when they are 0.
    if (!titles)
        Tell(QCoreApplication::translate("FindReplaceDlg",
                                         "已替换 %1 处（%2 个目录）。“撤消”可以恢复。")
                 .arg(replaced.count)
                 .arg(replaced.texts.size()));
    else
        Tell(QCoreApplication::translate(
                 "FindReplaceDlg",
                 "已替换正文 %1 处（%2 个目录）、标题 %3 处（%4 个标题）。“撤消”可以恢复。")
                 .arg(replaced.count)
                 .arg(replaced.texts.size())
                 .arg(replaced.titleCount)
                 .arg(replaced.titles.size()));
}

bool CFindReplaceDlg::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the list shows the hit; it does not find the next one too.
    if (watched == m_pHitList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With no current row the index is invalid and its row is -1, which ShowHit ignores.
            // Returning true afterwards keeps the key from the list and from the dialog's default
            // button.
            RunCommand([this] { ShowHit(m_pHitList->currentIndex().row()); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
