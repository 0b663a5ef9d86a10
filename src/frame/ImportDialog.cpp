/*
 * Lets the user set how text files are read, cleaned, split and converted, and shows the chapters
 * that would come of it before anything is imported. A change to an option or to the file list
 * goes through Refresh, which starts a read or stops the running one and marks another as pending.
 * StartLoad copies the settings into a job on a worker thread that fills an Outcome, and
 * OnLoadFinished turns that into m_chapters, the table, the sample and a message. m_files and
 * m_encodings run parallel by index and must change together.
 */
#include "frame/ImportDialog.h"

#include "BookInfo.h"
#include "BookLimits.h"
#include "BoundedRegex.h"
#include "ChineseConvert.h"
#include "HeadingRule.h"
#include "ImportPipeline.h"
#include "ImportWords.h"
#include "PatternWords.h"
#include "TextFileWords.h"
#include "TextLines.h"
#include "frame/ConvertDlg.h"
#include "frame/JobProgress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The sample shows this many lines of the selected chapter.
constexpr int kSampleLines = 30;

// The order is that of the header labels. Column 1 (kFileEncoding) gets the text of what the file
// was read as, column 2 (kFileRead) holds the box in which the encoding is chosen.
enum FileColumn { kFileName, kFileEncoding, kFileRead };
// Follows the header labels of the preview, and its three values match the column count given to
// the table there.
enum PreviewColumn { kNumber, kTitle, kCharacters };

} // namespace

// What one run of the job found. The worker thread writes it and the dialog reads it after waiting
// for that thread, so it has no lock. Entry i of the per-file vectors belongs to file i; a run
// that was cancelled or raised leaves them shorter than the file list.
struct CImportDialog::Outcome {
    // Per file: the encoding it was read with, or tried when refused, and
    // how many sequences in it did not decode.
    std::vector<QByteArray> encodings;
    // A format other than Text makes the file's row show the format's name in place of an
    // encoding.
    std::vector<sourceformat::Format> formats;
    // Kept per file although one refusal drops the whole import, so that the list can mark which
    // of the files could not be read.
    std::vector<bool> refused;
    std::vector<qsizetype> badCounts;
    // The first refusal (a NUL, a file that cannot be read, a pattern that
    // ran away): no encoding or replacement helps.
    QString refusal;
    // Where bytes did not decode: the first such file's first place, and
    // every such file's places.
    QString firstBadPlace;
    // One report after another, split by line breaks. Whether it is empty decides if the plain
    // import is offered or the choice about bad bytes.
    QString badPlaces;
    // The run ended early, so the other fields are incomplete and OnLoadFinished shows none of
    // them.
    bool cancelled = false;
    bookinfo::Found found; // in the first file
    QStringList notes;     // what was left out or marked, per file
    // The chapters of the files in list order, joined into one sequence and numbered through in
    // the preview.
    std::vector<Chapter> chapters;
};

// Takes the files to begin with and the number of chapters already in the book, which counts
// towards the limit. The option controls are connected to Refresh only near the end: Refresh reads
// nearly all of them, so they must exist by then, and setting their first values starts no read.
CImportDialog::CImportDialog(const QStringList& files, int existing, QWidget* parent)
    : QDialog(parent), m_files(files), m_nExisting(existing) {
    setWindowTitle(QCoreApplication::translate("ImportDialog", "导入文本"));

    // One empty entry per file, which stands for automatic detection. It has to be as long as
    // m_files before ShowFiles indexes it.
    m_encodings = QByteArrayList(m_files.size());
    m_pFiles = new QTreeWidget;
    m_pFiles->setObjectName(QStringLiteral("files"));
    m_pFiles->setHeaderLabels({QCoreApplication::translate("ImportDialog", "文件"),
                               QCoreApplication::translate("ImportDialog", "读取为"),
                               QCoreApplication::translate("ImportDialog", "编码")});
    m_pFiles->setRootIsDecorated(false);
    m_pFiles->setMaximumHeight(110);
    // A tree's last column stretches by default. Turned off, the spare width goes to the file
    // name.
    m_pFiles->header()->setStretchLastSection(false);
    m_pFiles->header()->setSectionResizeMode(kFileName, QHeaderView::Stretch);
    m_pFiles->header()->setSectionResizeMode(kFileEncoding, QHeaderView::ResizeToContents);
    m_pFiles->header()->setSectionResizeMode(kFileRead, QHeaderView::ResizeToContents);
    auto* add = new QPushButton(QCoreApplication::translate("ImportDialog", "添加文件…"));
    m_pRemove = new QPushButton(QCoreApplication::translate("ImportDialog", "移除"));
    // Enter imports, wherever the focus is: no other button takes it.
    add->setAutoDefault(false);
    m_pRemove->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &CImportDialog::AddFiles);
    connect(m_pRemove, &QPushButton::clicked, this, &CImportDialog::RemoveFile);
    auto* fileButtons = new QVBoxLayout;
    fileButtons->addWidget(add);
    fileButtons->addWidget(m_pRemove);
    fileButtons->addStretch();
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_pFiles, 1);
    fileRow->addLayout(fileButtons);

    m_pBookName = new QLineEdit;
    m_pBookName->setObjectName(QStringLiteral("bookName"));
    m_pAuthor = new QLineEdit;
    m_pAuthor->setObjectName(QStringLiteral("author"));
    // textEdited comes from the user's typing and not from setText, so the name that
    // OnLoadFinished fills in does not count as an edit. Connected to textChanged, the first
    // proposal would block the later ones.
    connect(m_pBookName, &QLineEdit::textEdited, this, [this] { m_bBookNameEdited = true; });
    connect(m_pAuthor, &QLineEdit::textEdited, this, [this] { m_bAuthorEdited = true; });
    auto* names = new QHBoxLayout;
    names->addWidget(m_pBookName, 2);
    names->addWidget(new QLabel(QCoreApplication::translate("ImportDialog", "作者：")));
    names->addWidget(m_pAuthor, 1);

    m_pMode = new QComboBox;
    m_pMode->setObjectName(QStringLiteral("mode"));
    // The items of this box and of the volume box carry the enum value as data. Code reads and
    // finds them by that value, so the items can be reordered without harm.
    m_pMode->addItem(QCoreApplication::translate("ImportDialog", "按章节标题"),
                     int(chaptersplit::Mode::Headings));
    m_pMode->addItem(QCoreApplication::translate("ImportDialog", "按字数"),
                     int(chaptersplit::Mode::Size));
    m_pMode->addItem(QCoreApplication::translate("ImportDialog", "不分章（每个文件一章）"),
                     int(chaptersplit::Mode::None));
    m_pMode->addItem(QCoreApplication::translate("ImportDialog", "只按卷标题"),
                     int(chaptersplit::Mode::Volumes));
    m_pPattern = new QLineEdit;
    m_pPattern->setObjectName(QStringLiteral("pattern"));
    m_pPattern->setPlaceholderText(
        QCoreApplication::translate("ImportDialog", "空：第N章、序章、番外、Chapter N 等"));
    m_pChapterChars = new QSpinBox;
    m_pChapterChars->setObjectName(QStringLiteral("chapterChars"));
    // The range also binds values set from code: the spin box pulls a number outside it to the
    // nearer end.
    m_pChapterChars->setRange(100, 1000000);
    m_pChapterChars->setValue(chaptersplit::Options().chapterChars);
    m_pChapterChars->setSuffix(QCoreApplication::translate("ImportDialog", " 字"));
    m_pVolumes = new QComboBox;
    m_pVolumes->setObjectName(QStringLiteral("volumes"));
    m_pVolumes->addItem(QCoreApplication::translate("ImportDialog", "加在下一章的标题前"),
                        int(chaptersplit::VolumeHeadings::Prefix));
    m_pVolumes->addItem(QCoreApplication::translate("ImportDialog", "单独成为一章"),
                        int(chaptersplit::VolumeHeadings::Chapter));
    m_pVolumes->addItem(QCoreApplication::translate("ImportDialog", "删去"),
                        int(chaptersplit::VolumeHeadings::Drop));

    m_pJoinLines = new QCheckBox(QCoreApplication::translate("ImportDialog", "合并句中断开的行"));
    m_pJoinLines->setObjectName(QStringLiteral("joinLines"));
    m_pDropBlankLines = new QCheckBox(QCoreApplication::translate("ImportDialog", "删除空行"));
    m_pDropBlankLines->setObjectName(QStringLiteral("dropBlankLines"));
    m_pTrimIndent = new QCheckBox(QCoreApplication::translate("ImportDialog", "删除行首缩进"));
    m_pTrimIndent->setObjectName(QStringLiteral("trimIndent"));
    m_pDropSiteLines = new QCheckBox(QCoreApplication::translate("ImportDialog", "删除网站广告"));
    m_pDropSiteLines->setObjectName(QStringLiteral("dropSiteLines"));
    m_pKeepHeadingPrefix =
        new QCheckBox(QCoreApplication::translate("ImportDialog", "章名保留前缀"));
    m_pKeepHeadingPrefix->setObjectName(QStringLiteral("keepHeadingPrefix"));
    m_pKeepHeadingPrefix->setToolTip(QCoreApplication::translate(
        "ImportDialog", "保留标题前网站留下的“正文”“《书名》目录”、网址等，默认只保留标题本身"));
    m_pConvert = new QComboBox;
    m_pConvert->setObjectName(QStringLiteral("convert"));
    m_pConvert->addItem(QCoreApplication::translate("ImportDialog", "不转换简繁"),
                        int(chineseconvert::Direction::None));
    // StartLoad casts the chosen item's data to a Direction, so the items added here must carry
    // that value as an int, as the one above does.
    CConvertDlg::AddDirections(m_pConvert);
    auto* cleanUp = new QHBoxLayout;
    cleanUp->addWidget(m_pJoinLines);
    cleanUp->addWidget(m_pDropBlankLines);
    cleanUp->addWidget(m_pTrimIndent);
    cleanUp->addWidget(m_pDropSiteLines);
    cleanUp->addStretch();

    // The command line's --replace, before the split, and on the titles found.
    m_pReplacePattern = new QLineEdit;
    m_pReplacePattern->setObjectName(QStringLiteral("replacePattern"));
    m_pReplacePattern->setPlaceholderText(QCoreApplication::translate("ImportDialog", "查找"));
    m_pReplacement = new QLineEdit;
    m_pReplacement->setObjectName(QStringLiteral("replacement"));
    m_pReplacement->setPlaceholderText(QCoreApplication::translate("ImportDialog", "替换为"));
    m_pReplaceRegex = new QCheckBox(QCoreApplication::translate("ImportDialog", "正则表达式"));
    m_pReplaceRegex->setObjectName(QStringLiteral("replaceRegex"));
    m_pReplaceTitles = new QCheckBox(QCoreApplication::translate("ImportDialog", "只替换章名"));
    m_pReplaceTitles->setObjectName(QStringLiteral("replaceTitles"));
    auto* replace = new QHBoxLayout;
    replace->addWidget(m_pReplacePattern, 1);
    replace->addWidget(m_pReplacement, 1);
    replace->addWidget(m_pReplaceRegex);
    replace->addWidget(m_pReplaceTitles);
    replace->addWidget(m_pConvert);
    auto* pattern = new QHBoxLayout;
    pattern->addWidget(m_pPattern, 1);
    pattern->addWidget(m_pKeepHeadingPrefix);

    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("ImportDialog", "书名："), names);
    form->addRow(QCoreApplication::translate("ImportDialog", "分章："), m_pMode);
    form->addRow(QCoreApplication::translate("ImportDialog", "标题规则（正则表达式）："), pattern);
    form->addRow(QCoreApplication::translate("ImportDialog", "卷标题（第N卷）："), m_pVolumes);
    form->addRow(QCoreApplication::translate("ImportDialog", "每章字数："), m_pChapterChars);
    form->addRow(QCoreApplication::translate("ImportDialog", "整理："), cleanUp);
    form->addRow(QCoreApplication::translate("ImportDialog", "替换："), replace);

    m_pPreview = new QTableWidget(0, 3);
    m_pPreview->setObjectName(QStringLiteral("preview"));
    m_pPreview->setHorizontalHeaderLabels({QCoreApplication::translate("ImportDialog", "序号"),
                                           QCoreApplication::translate("ImportDialog", "标题"),
                                           QCoreApplication::translate("ImportDialog", "字数")});
    m_pPreview->horizontalHeader()->setSectionResizeMode(kTitle, QHeaderView::Stretch);
    m_pPreview->verticalHeader()->hide();
    m_pPreview->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pPreview->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control.
    m_pPreview->setTabKeyNavigation(false);
    m_pSample = new QPlainTextEdit;
    m_pSample->setObjectName(QStringLiteral("sample"));
    m_pSample->setReadOnly(true);
    auto* previewSplitter = new QSplitter(Qt::Horizontal);
    previewSplitter->addWidget(m_pPreview);
    previewSplitter->addWidget(m_pSample);

    m_pMessage = new QLabel;
    m_pMessage->setObjectName(QStringLiteral("message"));
    m_pMessage->setWordWrap(true);
    m_pMessage->setStyleSheet(QStringLiteral("color: #b00000"));
    m_pMessage->hide();
    m_pBadPlaces = new QPlainTextEdit;
    m_pBadPlaces->setObjectName(QStringLiteral("badPlaces"));
    m_pBadPlaces->setReadOnly(true);
    m_pBadPlaces->setTabChangesFocus(true);
    m_pBadPlaces->setMaximumHeight(90);
    m_pBadPlaces->hide();
    m_pTotal = new QLabel;
    m_pTotal->setObjectName(QStringLiteral("total"));
    m_pProgress = new QProgressBar;
    m_pProgress->setObjectName(QStringLiteral("progress"));
    // The job's progress signal is wired straight to setValue, so what it sends is measured on
    // this scale of 1000.
    m_pProgress->setRange(0, 1000);
    m_pProgress->setFormat(QCoreApplication::translate("ImportDialog", "正在读取… %p%"));
    m_pProgress->hide();

    auto* buttons = new QDialogButtonBox;
    m_pOk = buttons->addButton(QCoreApplication::translate("ImportDialog", "导入"),
                               QDialogButtonBox::AcceptRole);
    m_pOk->setObjectName(QStringLiteral("IDOK"));
    m_pReplaceAndImport = buttons->addButton(
        QCoreApplication::translate("ImportDialog", "替换后导入"), QDialogButtonBox::ActionRole);
    m_pReplaceAndImport->setObjectName(QStringLiteral("replaceAndImport"));
    m_pReplaceAndImport->setAutoDefault(false);
    m_pReplaceAndImport->hide();
    // Accepts without another read: the job reads with bad bytes replaced, so the chapters in the
    // preview already hold the replacement characters.
    connect(m_pReplaceAndImport, &QPushButton::clicked, this, &QDialog::accept);
    // Offered when the split gives more chapters than a book holds.
    m_pByVolumes = buttons->addButton(QCoreApplication::translate("ImportDialog", "只按卷标题分章"),
                                      QDialogButtonBox::ActionRole);
    m_pByVolumes->setObjectName(QStringLiteral("byVolumes"));
    m_pBySize = buttons->addButton(QCoreApplication::translate("ImportDialog", "按字数分章"),
                                   QDialogButtonBox::ActionRole);
    m_pBySize->setObjectName(QStringLiteral("bySize"));
    for (QPushButton* coarser : {m_pByVolumes, m_pBySize}) {
        coarser->setAutoDefault(false);
        coarser->hide();
    }
    // Changing the mode is enough, as the box's own signal calls Refresh. The buttons go away when
    // that read ends with few enough chapters.
    connect(m_pByVolumes, &QPushButton::clicked, this, [this] {
        m_pMode->setCurrentIndex(m_pMode->findData(int(chaptersplit::Mode::Volumes)));
    });
    connect(m_pBySize, &QPushButton::clicked, this, [this] {
        // With no read running, a changed number starts one in the old mode, and the mode change
        // below then stops it and marks another as pending. The result shown comes from the read
        // that has both new values.
        m_pChapterChars->setValue(m_nCoarserChars);
        m_pMode->setCurrentIndex(m_pMode->findData(int(chaptersplit::Mode::Size)));
    });
    QPushButton* cancel = buttons->addButton(QCoreApplication::translate("ImportDialog", "取消"),
                                             QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    cancel->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(form);
    layout->addWidget(previewSplitter, 1);
    layout->addWidget(m_pTotal);
    layout->addWidget(m_pMessage);
    layout->addWidget(m_pBadPlaces);
    layout->addWidget(m_pProgress);
    layout->addWidget(buttons);
    // Comes after the layout is filled, because the minimum size it respects is worked out from
    // the widgets in it.
    FitScreen();
    // Only a button already in the dialog stays its default when the focus
    // moves on: set before, Enter would import only until 导入 once had the
    // focus.
    m_pOk->setDefault(true);

    connect(m_pFiles, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_pRemove->setEnabled(!m_pFiles->selectedItems().isEmpty()); });
    connect(m_pPreview, &QTableWidget::itemSelectionChanged, this, &CImportDialog::ShowSample);
    for (QComboBox* combo : {m_pMode, m_pVolumes})
        connect(combo, &QComboBox::currentIndexChanged, this, &CImportDialog::Refresh);
    // textChanged fires on each keystroke. While a read runs, further keys just set the pending
    // flag again, so typing five characters does not queue five reads.
    connect(m_pPattern, &QLineEdit::textChanged, this, &CImportDialog::Refresh);
    connect(m_pChapterChars, &QSpinBox::valueChanged, this, &CImportDialog::Refresh);
    for (QCheckBox* box : {m_pJoinLines, m_pDropBlankLines, m_pTrimIndent, m_pDropSiteLines,
                           m_pKeepHeadingPrefix, m_pReplaceRegex, m_pReplaceTitles})
        connect(box, &QCheckBox::toggled, this, &CImportDialog::Refresh);
    connect(m_pConvert, &QComboBox::currentIndexChanged, this, &CImportDialog::Refresh);
    for (QLineEdit* edit : {m_pReplacePattern, m_pReplacement})
        connect(edit, &QLineEdit::textChanged, this, &CImportDialog::Refresh);

    // The rows come first, because the read that Refresh starts writes its state and results into
    // them by index.
    ShowFiles();
    UpdateOptionControls();
    Refresh();
}

// Sizes the window to 760x620, or less on a small screen. With 1024x600 available the limit is
// 1000x536, which gives 760x536.
void CImportDialog::FitScreen() {
    QSize size(760, 620);
    // The parent's screen is preferred, since the dialog has not been shown yet and opens for that
    // window.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (screen) {
        // Room for the frame and title bar: on a netbook's 1024x600 the
        // preview gives way, 导入 and 取消 stay on the screen.
        size = size.boundedTo(screen->availableGeometry().size() - QSize(24, 64));
    }
    // The minimum is applied last and so wins over the screen's limit: on a very small screen the
    // window may be larger than the room there rather than squeeze its controls.
    resize(size.expandedTo(minimumSizeHint()));
}

// The job's own end stops and waits for a read still running.
CImportDialog::~CImportDialog() = default;

// The names offered for each file, used both as the label in the box and as the encoding handed to
// the reader. They must therefore be names the reader takes.
const QByteArrayList& CImportDialog::Encodings() {
    static const QByteArrayList names{"UTF-8",    "GB18030",      "GBK",       "GB2312",
                                      "BIG5",     "BIG5-HKSCS",   "SHIFT_JIS", "UTF-16LE",
                                      "UTF-16BE", "WINDOWS-1251", "KOI8-R",    "WINDOWS-1252"};
    return names;
}

// Trimmed, so a field holding just spaces counts as no name.
QString CImportDialog::bookName() const {
    return m_pBookName->text().trimmed();
}

QString CImportDialog::author() const {
    return m_pAuthor->text().trimmed();
}

// Rebuilds the list from m_files and m_encodings. Each encoding box remembers its row number, so
// the list must be built anew whenever files are added or removed, or a box would write to another
// file's entry.
void CImportDialog::ShowFiles() {
    m_pFiles->clear();
    for (int i = 0; i < m_files.size(); ++i) {
        const QString& path = m_files[i];
        auto* item = new QTreeWidgetItem(
            {QFileInfo(path).fileName(), QCoreApplication::translate("ImportDialog", "…")});
        item->setToolTip(kFileName, path);
        m_pFiles->addTopLevelItem(item);
        auto* encoding = new QComboBox;
        encoding->setObjectName(QStringLiteral("encoding"));
        encoding->addItem(QCoreApplication::translate("ImportDialog", "自动"), QByteArray());
        for (const QByteArray& name : Encodings())
            encoding->addItem(QString::fromLatin1(name), name);
        // An entry that matches none of the items gives -1, which becomes 0, the automatic choice.
        // Set before the connection below, so that building the list does not call Refresh.
        encoding->setCurrentIndex(qMax(0, encoding->findData(m_encodings[i])));
        connect(encoding, &QComboBox::currentIndexChanged, this, [this, encoding, i] {
            m_encodings[i] = encoding->currentData().toByteArray();
            Refresh();
        });
        // The item must already be in the tree, which from here on owns the box and deletes it
        // when the list is cleared.
        m_pFiles->setItemWidget(item, kFileRead, encoding);
    }
    // A freshly built list has no selection, so there is nothing to remove until a row is chosen.
    m_pRemove->setEnabled(false);
}

// Appends the chosen files, in the order the file dialog gives them. Paths are not compared, so a
// file that is already listed is added and imported a second time.
void CImportDialog::AddFiles() {
    const QStringList chosen =
        QFileDialog::getOpenFileNames(this, QCoreApplication::translate("ImportDialog", "导入文本"),
                                      QString(), sourceformat::FileDialogFilter());
    if (chosen.isEmpty())
        return;
    m_files += chosen;
    // Grows by the same count as m_files, with automatic detection for the newcomers. The choices
    // made for earlier files stay.
    m_encodings += QByteArrayList(chosen.size());
    ShowFiles();
    Refresh();
}

void CImportDialog::RemoveFile() {
    const QList<QTreeWidgetItem*> selected = m_pFiles->selectedItems();
    if (selected.isEmpty())
        return;
    // The row's position is the index into both lists, as ShowFiles adds one item per file in
    // order.
    const int index = m_pFiles->indexOfTopLevelItem(selected.first());
    m_files.removeAt(index);
    m_encodings.removeAt(index);
    ShowFiles();
    Refresh();
}

// Reads the controls into plain values on the window's thread, so that the job need not touch a
// widget. The stop callback is left unset, as the job adds its own.
chaptersplit::Options CImportDialog::SplitOptions() const {
    chaptersplit::Options options;
    options.mode = static_cast<chaptersplit::Mode>(m_pMode->currentData().toInt());
    options.pattern = m_pPattern->text();
    options.chapterChars = m_pChapterChars->value();
    options.volumeHeadings =
        static_cast<chaptersplit::VolumeHeadings>(m_pVolumes->currentData().toInt());
    options.cleanUp.joinLines = m_pJoinLines->isChecked();
    options.cleanUp.dropBlankLines = m_pDropBlankLines->isChecked();
    options.cleanUp.trimIndent = m_pTrimIndent->isChecked();
    options.cleanUp.dropSiteLines = m_pDropSiteLines->isChecked();
    options.keepHeadingPrefix = m_pKeepHeadingPrefix->isChecked();
    return options;
}

// Gives no replacement when the search field is empty, else exactly one. The pattern is a regular
// expression in either case; plain text is escaped to match literally.
std::vector<textreplace::Replacement> CImportDialog::Replacements() const {
    if (m_pReplacePattern->text().isEmpty())
        return {};
    // As typed: here $ in the replacement keeps its meaning for captured groups.
    if (m_pReplaceRegex->isChecked())
        return {{m_pReplacePattern->text(), m_pReplacement->text()}};
    // Plain text: neither side means more than it says.
    QString replacement = m_pReplacement->text();
    // A doubled $ stands for one literal $. Looking for 1.5 and putting in $9 becomes the pattern
    // 1\.5, which does not match 125, and the replacement $$9, which writes $9.
    replacement.replace(QLatin1Char('$'), QLatin1String("$$"));
    return {{QRegularExpression::escape(m_pReplacePattern->text()), replacement}};
}

// Enables what the chosen mode uses: the title rule, volume handling and prefix for splitting by
// headings, the chapter length for splitting by size, and none of these for the other two modes.
void CImportDialog::UpdateOptionControls() {
    const auto mode = static_cast<chaptersplit::Mode>(m_pMode->currentData().toInt());
    m_pPattern->setEnabled(mode == chaptersplit::Mode::Headings);
    m_pVolumes->setEnabled(mode == chaptersplit::Mode::Headings);
    m_pKeepHeadingPrefix->setEnabled(mode == chaptersplit::Mode::Headings);
    m_pChapterChars->setEnabled(mode == chaptersplit::Mode::Size);
}

// Every option change ends here. At most one read runs at a time: if one is under way it is told
// to stop and the flag is set, and OnLoadFinished starts the next with the settings as they are
// then.
void CImportDialog::Refresh() {
    UpdateOptionControls();
    // Nothing is importable until the preview shows what would be.
    m_pOk->setEnabled(false);
    // m_pLoad is set from the start of a read until OnLoadFinished takes it. Stop does not wait
    // for the thread, so the window goes on responding.
    if (m_pLoad) {
        m_pLoad->Stop();
        m_bRefreshPending = true;
        return;
    }
    StartLoad();
}

// Checks the patterns, then starts a read with a copy of the current settings. Must be called with
// no read running, since it replaces m_pLoad.
void CImportDialog::StartLoad() {
    // Cleared first, as this start answers the request. Left set, the read's end would throw its
    // result away and start again without end.
    m_bRefreshPending = false;
    for (int i = 0; i < m_pFiles->topLevelItemCount(); ++i)
        m_pFiles->topLevelItem(i)->setText(kFileEncoding,
                                           QCoreApplication::translate("ImportDialog", "…"));

    const chaptersplit::Options options = SplitOptions();
    // A broken rule is told here, before a thread is started. m_pLoad stays null on this way out,
    // so the next change starts a read at once.
    if (const HeadingRule rule(options.pattern); !rule.isValid()) {
        m_chapters.clear();
        ShowChapters();
        ShowRefusal(patternwords::InvalidHeading(rule));
        return;
    }
    const std::vector<textreplace::Replacement> replacements = Replacements();
    if (!replacements.empty()) {
        // Checking the front is enough, because Replacements gives one entry at most.
        if (const BoundedRegex regex(replacements.front().pattern); !regex.isValid()) {
            m_chapters.clear();
            ShowChapters();
            ShowRefusal(QCoreApplication::translate("ImportDialog", "替换的") +
                        patternwords::Invalid(regex));
            return;
        }
    }
    const bool titlesOnly = m_pReplaceTitles->isChecked();
    const auto convert = static_cast<chineseconvert::Direction>(m_pConvert->currentData().toInt());

    // Shared by the job and the handler of its end, so it lives until both have let go of it.
    auto outcome = std::make_shared<Outcome>();
    qint64 total = 0;
    for (const QString& path : m_files)
        total += QFileInfo(path).size();
    m_pProgress->setValue(0);
    // A small file is read before a bar would be seen.
    m_pProgress->setVisible(total > 4 * 1024 * 1024);

    // Everything is captured by value, so the user can go on changing the files and options while
    // it runs. It works through the files in order and stops at the first sign of a cancellation,
    // but not at a refused file.
    const auto job = [files = m_files, encodings = m_encodings, options, outcome, total,
                      replacements, titlesOnly, convert](const jobprogress::Progress& told) {
        // The runner's stop, bound to this thread.
        const CJobStop* stopped = CurrentJobStop();
        // Without a stop object this answers false, and the job runs to its end.
        const auto stop = [stopped] { return stopped && stopped->IsStopped(); };
        // A copy, because the captured options are const inside the lambda and the stop has to be
        // set.
        chaptersplit::Options split = options;
        split.stop = stop;
        qint64 before = 0; // the bytes of the files read before this one
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString& path = files[i];
            // Turns one file's progress into that of the whole list. With files of 3 MB and 1 MB,
            // halfway through the second it tells 3.5 of 4. The cap keeps the sum within the total
            // when a file has grown since it was measured.
            const textdecode::Progress progress = [&](qint64 done, qint64) {
                return told(qMin(total, before + done), total);
            };
            bookimport::Options import;
            import.read.encoding = encodings[i];
            // Bad bytes are replaced, so that the user sees where and how
            // many before choosing.
            import.read.badBytes = textdecode::BadBytes::Replace;
            import.read.progress = progress;
            import.read.stop = split.stop;
            import.split = split;
            import.convert = convert;
            (titlesOnly ? import.titleReplacements : import.replacements) = replacements;
            bookimport::Result result = bookimport::ImportFile(path, import);
            // Two checks, because the stop may come during the import, which then reports it as a
            // refusal, or just after the file was finished. Either way the run's result is
            // dropped.
            if (result.refusal.kind == ImportRefusal::Kind::Cancelled || stop()) {
                outcome->cancelled = true;
                return;
            }
            const textdecode::Result& read = result.report.decode;
            const bool text = result.report.format == sourceformat::Format::Text;
            outcome->encodings.push_back(text ? read.encoding : QByteArray());
            outcome->formats.push_back(result.report.format);
            outcome->refused.push_back(!result.ok());
            outcome->badCounts.push_back(read.badCount);
            // Added before the refusal is looked at, so a refused file's bytes count as done too
            // and the bar does not fall behind.
            before += QFileInfo(path).size();
            if (!result.ok()) {
                // The first refusal is the one shown. The loop goes on, so that the remaining
                // files still get their state in the list.
                if (outcome->refusal.isEmpty())
                    outcome->refusal = importwords::Refusal(result.refusal, path);
                continue;
            }
            if (read.badCount > 0) {
                if (outcome->firstBadPlace.isEmpty())
                    outcome->firstBadPlace =
                        textfilewords::Refusal({textdecode::Refusal::Kind::BadByte, path,
                                                read.encoding, read.badPlaces.front().line, 0});
                if (!outcome->badPlaces.isEmpty())
                    outcome->badPlaces += QLatin1Char('\n');
                outcome->badPlaces +=
                    textfilewords::BadPlacesReport(read, path, textdecode::kMaxBadPlaces);
            }
            if (const QString note = importwords::Report(result.report, QFileInfo(path).fileName());
                !note.isEmpty())
                outcome->notes << note;
            if (const QString sites = importwords::SiteLinesReport(result.report.siteLines,
                                                                   QFileInfo(path).fileName());
                !sites.isEmpty())
                outcome->notes << sites;
            // The book's name and author are taken from the first file alone. If that one was
            // refused, this is not reached and both stay empty.
            if (i == 0)
                outcome->found = result.found;
            for (Chapter& chapter : result.chapters)
                outcome->chapters.push_back(std::move(chapter));
        }
    };
    m_pLoad = std::make_unique<CJobThread>(job);
    // Both signals are connected before Start, so that even a very short read cannot end unheard.
    connect(m_pLoad.get(), &CJobThread::progressed, m_pProgress, &QProgressBar::setValue);
    // With the dialog as context the handler runs on the dialog's thread, where widgets may be
    // touched, and is no longer called once the dialog is gone.
    connect(m_pLoad.get(), &CJobThread::finished, this,
            [this, outcome] { OnLoadFinished(outcome); });
    m_pLoad->Start();
}

// Takes over a finished read: first whether it still counts, then the file rows, the proposed
// names, the chapters and last the one message or the enabled import button.
void CImportDialog::OnLoadFinished(const std::shared_ptr<Outcome>& outcome) {
    // Moving the pointer out leaves m_pLoad null, so that StartLoad can set a new one below. The
    // finished thread object is deleted when this function returns.
    const std::unique_ptr<CJobThread> load = std::move(m_pLoad);
    // The outcome is read from here on, so the thread must have ended.
    load->Wait();
    // What the read raised (memory it could not have) is a refusal, not a
    // crash; a stopped read's is its stop.
    if (load->Raised()) {
        // Chapters gathered before the error are dropped, so that part of the files is not offered
        // as if it were the whole.
        outcome->chapters.clear();
        if (load->IsStopped())
            outcome->cancelled = true;
        else
            outcome->refusal = tr("读取文件时出错，没有导入。");
    }
    // The settings or the file list changed during the read. Its result is passed over before any
    // row is touched, as its indexes may no longer fit the list.
    if (m_bRefreshPending) {
        StartLoad();
        return;
    }
    m_pProgress->hide();
    if (outcome->cancelled)
        return;
    // Bounded by what the run recorded, not by the file count: after an error the files it did not
    // reach have no entry.
    for (size_t i = 0; i < outcome->encodings.size(); ++i) {
        QTreeWidgetItem* item = m_pFiles->topLevelItem(int(i));
        QString encoding = QString::fromLatin1(outcome->encodings[i]);
        // Builds the row's label. A text file on automatic, found to be GB18030 with 3 bad places,
        // reads 自动：GB18030（3 处无法解码）; with the encoding chosen by hand the 自动 part is left out.
        if (outcome->formats[i] != sourceformat::Format::Text)
            encoding = importwords::FormatName(outcome->formats[i]);
        else if (m_encodings[int(i)].isEmpty())
            encoding = QCoreApplication::translate("ImportDialog", "自动：%1").arg(encoding);
        if (outcome->refused[i])
            encoding += QCoreApplication::translate("ImportDialog", "（无法读取）");
        else if (outcome->badCounts[i] > 0)
            encoding += QCoreApplication::translate("ImportDialog", "（%1 处无法解码）")
                            .arg(outcome->badCounts[i]);
        item->setText(kFileEncoding, encoding);
    }
    // Each read proposes the name again, so a better one replaces the last, until the user types
    // into the field. The author field works the same way.
    if (!m_bBookNameEdited)
        m_pBookName->setText(outcome->found.name);
    if (!m_bAuthorEdited)
        m_pAuthor->setText(outcome->found.author);
    m_chapters = std::move(outcome->chapters);
    // Set before ShowChapters, which puts the notes below the totals.
    m_notes = outcome->notes.join(QLatin1Char('\n'));
    // One refused file keeps all of them out: the import takes the whole list or nothing.
    if (!outcome->refusal.isEmpty())
        m_chapters.clear();
    // More than the book can hold is never listed nor imported.
    const qint64 total = qint64(m_nExisting) + qint64(m_chapters.size());
    // Kept for the message, because the chapters are cleared before it is written.
    const qint64 split = qint64(m_chapters.size());
    // Reaching the limit exactly is allowed. If the book has room for 10 more chapters, a split
    // into 10 passes and one into 11 does not.
    const bool tooMany = total > booklimits::kMaxChapters;
    if (tooMany) {
        // Worked out while the chapters are still there, for the room left beside those the book
        // already has. The message names the number, and the button for splitting by size puts it
        // into the length field.
        m_nCoarserChars =
            chaptersplit::ChapterCharsForAtMost(m_chapters, booklimits::kMaxChapters - m_nExisting);
        m_chapters.clear();
    }
    ShowChapters();
    // Left over from the read before; ShowBadBytes brings both back if they are needed again.
    m_pBadPlaces->hide();
    m_pReplaceAndImport->hide();
    m_pByVolumes->setVisible(tooMany);
    m_pBySize->setVisible(tooMany);
    // One message at most, in order of weight: too many chapters, a refusal, no files at all, then
    // bad bytes. Bad bytes come last because they are the one case where the chapters are kept and
    // can still be imported.
    if (tooMany) {
        ShowRefusal(QCoreApplication::translate(
                        "ImportDialog",
                        "分章得到 %1 章，加上书中已有的 %2 章，超过书最多能容纳的 %3 章。"
                        "可以只按卷标题分章，或按字数分章(每章约 %4 字)，或取消。")
                        .arg(split)
                        .arg(m_nExisting)
                        .arg(booklimits::kMaxChapters)
                        .arg(m_nCoarserChars));
    } else if (!outcome->refusal.isEmpty()) {
        ShowRefusal(outcome->refusal);
    } else if (m_files.isEmpty()) {
        ShowRefusal(QCoreApplication::translate("ImportDialog", "请添加要导入的文本文件。"));
    } else if (!outcome->badPlaces.isEmpty()) {
        ShowBadBytes(*outcome);
    } else {
        m_pMessage->hide();
        // Files without any text can pass all the checks and still give no chapters, and then the
        // button stays disabled.
        m_pOk->setEnabled(!m_chapters.empty());
    }
}

// Bytes that do not decode: where, how many, and the two ways on.
void CImportDialog::ShowBadBytes(const Outcome& outcome) {
    // Also disables 导入, so that the replacement has to be chosen by its own button.
    ShowRefusal(
        outcome.firstBadPlace +
        QCoreApplication::translate(
            "ImportDialog", "。请为它选择其他编码，或按“替换后导入”把每处换成 \uFFFD 后导入。"));
    m_pBadPlaces->setPlainText(outcome.badPlaces);
    m_pBadPlaces->show();
    m_pReplaceAndImport->show();
    // The chapters are kept in this state, unlike after a true refusal, as the button imports just
    // what the preview shows.
    m_pReplaceAndImport->setEnabled(!m_chapters.empty());
}

// Shows the text and blocks 导入. It leaves m_chapters alone, so callers that refuse the import
// clear them first.
void CImportDialog::ShowRefusal(const QString& text) {
    m_pMessage->setText(text);
    m_pMessage->show();
    m_pOk->setEnabled(false);
}

// Rebuilds the table, the totals and the sample from m_chapters. Callers set m_chapters and
// m_notes before.
void CImportDialog::ShowChapters() {
    // A changed option keeps the table where the user was looking.
    const int row = m_pPreview->currentRow();
    const int scroll = m_pPreview->verticalScrollBar()->value();
    // Going through zero rows drops the old items, and with them the current row and the scroll
    // position, which is why both were read above.
    m_pPreview->setRowCount(0);
    m_pPreview->setRowCount(int(m_chapters.size()));
    qsizetype characters = 0;
    for (int i = 0; i < int(m_chapters.size()); ++i) {
        const Chapter& chapter = m_chapters[size_t(i)];
        const qsizetype count = textlines::CharacterCount(chapter.text);
        characters += count;
        auto* number = new QTableWidgetItem(QString::number(i + 1));
        auto* size = new QTableWidgetItem(QString::number(count));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pPreview->setItem(i, kNumber, number);
        m_pPreview->setItem(i, kTitle, new QTableWidgetItem(chapter.title));
        m_pPreview->setItem(i, kCharacters, size);
    }
    // With chapters this reads like 共 12 章，30000 字, with the notes on the lines after it; without
    // chapters the notes are left out as well.
    m_pTotal->setText(m_chapters.empty()
                          ? QString()
                          : QCoreApplication::translate("ImportDialog", "共 %1 章，%2 字")
                                    .arg(m_chapters.size())
                                    .arg(characters) +
                                (m_notes.isEmpty() ? QString() : QLatin1Char('\n') + m_notes));
    if (!m_chapters.empty()) {
        // The old row is chosen again if it still exists. Row 7 with 5 chapters left falls back to
        // the first, as does -1 when nothing was chosen before.
        m_pPreview->selectRow(row >= 0 && row < int(m_chapters.size()) ? row : 0);
        // Set after the selection, since selecting a row can scroll the table itself.
        m_pPreview->verticalScrollBar()->setValue(scroll);
    }
    // Needed for the empty list too, where no row gets selected and the previous chapter's text
    // has to go.
    ShowSample();
}

void CImportDialog::ShowSample() {
    const int row = m_pPreview->currentRow();
    // The row is -1 in an empty table. It is checked against m_chapters as well, because those are
    // replaced before the table is rebuilt and the two can differ in between.
    if (row < 0 || row >= int(m_chapters.size())) {
        m_pSample->clear();
        return;
    }
    const QString& text = m_chapters[size_t(row)].text;
    // Starts at -1 so that the first search begins at position 0. Each turn moves to the next line
    // break, so after 30 turns this is the place of the 30th.
    qsizetype end = -1;
    for (int line = 0; line < kSampleLines; ++line) {
        end = text.indexOf(QLatin1Char('\n'), end + 1);
        if (end < 0)
            break;
    }
    // A negative end means fewer than 30 line breaks, so the whole text fits: one with 29 breaks
    // has 30 lines. Otherwise the text is cut just before the 30th break.
    m_pSample->setPlainText(end < 0 ? text : text.left(end));
}
