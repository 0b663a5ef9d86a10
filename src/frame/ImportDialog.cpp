#include "frame/ImportDialog.h"

#include "FileException.h"
#include "HeadingRule.h"
#include "TextDecode.h"
#include "TextLines.h"

#include <QCheckBox>
#include <QComboBox>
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
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The sample shows this many lines of the selected chapter.
constexpr int kSampleLines = 30;

enum FileColumn { kFileName, kFileEncoding };
enum PreviewColumn { kNumber, kTitle, kCharacters };

} // namespace

struct CImportDialog::Outcome {
    // Per file: the encoding it was read with, or tried when refused.
    std::vector<QByteArray> encodings;
    std::vector<bool> refused;
    // The first refusal; whether another encoding might read that file.
    QString refusal;
    bool badBytes = false;
    bool cancelled = false;
    std::vector<Chapter> chapters;
};

CImportDialog::CImportDialog(const QStringList& files, QWidget* parent)
    : QDialog(parent), m_files(files) {
    setWindowTitle(QStringLiteral("导入文本"));
    resize(760, 620);

    m_pFiles = new QTreeWidget;
    m_pFiles->setObjectName(QStringLiteral("files"));
    m_pFiles->setHeaderLabels({QStringLiteral("文件"), QStringLiteral("编码")});
    m_pFiles->setRootIsDecorated(false);
    m_pFiles->setMaximumHeight(110);
    auto* add = new QPushButton(QStringLiteral("添加文件…"));
    m_pRemove = new QPushButton(QStringLiteral("移除"));
    connect(add, &QPushButton::clicked, this, &CImportDialog::AddFiles);
    connect(m_pRemove, &QPushButton::clicked, this, &CImportDialog::RemoveFile);
    auto* fileButtons = new QVBoxLayout;
    fileButtons->addWidget(add);
    fileButtons->addWidget(m_pRemove);
    fileButtons->addStretch();
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_pFiles, 1);
    fileRow->addLayout(fileButtons);

    m_pEncoding = new QComboBox;
    m_pEncoding->setObjectName(QStringLiteral("encoding"));
    m_pEncoding->addItem(QStringLiteral("自动"), QByteArray());
    for (const QByteArray& name : Encodings())
        m_pEncoding->addItem(QString::fromLatin1(name), name);

    m_pMode = new QComboBox;
    m_pMode->setObjectName(QStringLiteral("mode"));
    m_pMode->addItem(QStringLiteral("按章节标题"), int(chaptersplit::Mode::Headings));
    m_pMode->addItem(QStringLiteral("按字数"), int(chaptersplit::Mode::Size));
    m_pMode->addItem(QStringLiteral("不分章(每个文件一章)"), int(chaptersplit::Mode::None));
    m_pPattern = new QLineEdit;
    m_pPattern->setObjectName(QStringLiteral("pattern"));
    m_pPattern->setPlaceholderText(QStringLiteral("空: 第N章、序章、番外、Chapter N 等"));
    m_pChapterChars = new QSpinBox;
    m_pChapterChars->setObjectName(QStringLiteral("chapterChars"));
    m_pChapterChars->setRange(100, 1000000);
    m_pChapterChars->setValue(chaptersplit::Options().chapterChars);
    m_pChapterChars->setSuffix(QStringLiteral(" 字"));

    m_pJoinLines = new QCheckBox(QStringLiteral("合并句中断开的行"));
    m_pJoinLines->setObjectName(QStringLiteral("joinLines"));
    m_pDropBlankLines = new QCheckBox(QStringLiteral("删除空行"));
    m_pDropBlankLines->setObjectName(QStringLiteral("dropBlankLines"));
    m_pTrimIndent = new QCheckBox(QStringLiteral("删除行首缩进"));
    m_pTrimIndent->setObjectName(QStringLiteral("trimIndent"));
    auto* cleanUp = new QHBoxLayout;
    cleanUp->addWidget(m_pJoinLines);
    cleanUp->addWidget(m_pDropBlankLines);
    cleanUp->addWidget(m_pTrimIndent);
    cleanUp->addStretch();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("编码:"), m_pEncoding);
    form->addRow(QStringLiteral("分章:"), m_pMode);
    form->addRow(QStringLiteral("标题规则(正则表达式):"), m_pPattern);
    form->addRow(QStringLiteral("每章字数:"), m_pChapterChars);
    form->addRow(QStringLiteral("整理:"), cleanUp);

    m_pPreview = new QTableWidget(0, 3);
    m_pPreview->setObjectName(QStringLiteral("preview"));
    m_pPreview->setHorizontalHeaderLabels(
        {QStringLiteral("序号"), QStringLiteral("标题"), QStringLiteral("字数")});
    m_pPreview->horizontalHeader()->setSectionResizeMode(kTitle, QHeaderView::Stretch);
    m_pPreview->verticalHeader()->hide();
    m_pPreview->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pPreview->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    m_pProgress = new QProgressBar;
    m_pProgress->setObjectName(QStringLiteral("progress"));
    m_pProgress->setRange(0, 1000);
    m_pProgress->setFormat(QStringLiteral("正在读取… %p%"));
    m_pProgress->hide();

    auto* buttons = new QDialogButtonBox;
    m_pOk = buttons->addButton(QStringLiteral("导入"), QDialogButtonBox::AcceptRole);
    m_pOk->setObjectName(QStringLiteral("IDOK"));
    m_pOk->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(form);
    layout->addWidget(previewSplitter, 1);
    layout->addWidget(m_pMessage);
    layout->addWidget(m_pProgress);
    layout->addWidget(buttons);

    connect(m_pFiles, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_pRemove->setEnabled(!m_pFiles->selectedItems().isEmpty()); });
    connect(m_pPreview, &QTableWidget::itemSelectionChanged, this, &CImportDialog::ShowSample);
    for (QComboBox* combo : {m_pEncoding, m_pMode})
        connect(combo, &QComboBox::currentIndexChanged, this, &CImportDialog::Refresh);
    connect(m_pPattern, &QLineEdit::textChanged, this, &CImportDialog::Refresh);
    connect(m_pChapterChars, &QSpinBox::valueChanged, this, &CImportDialog::Refresh);
    for (QCheckBox* box : {m_pJoinLines, m_pDropBlankLines, m_pTrimIndent})
        connect(box, &QCheckBox::toggled, this, &CImportDialog::Refresh);

    UpdateOptionControls();
    Refresh();
}

CImportDialog::~CImportDialog() {
    if (m_pThread) {
        *m_pStop = true;
        m_pThread->wait();
        delete m_pThread;
    }
}

const QByteArrayList& CImportDialog::Encodings() {
    static const QByteArrayList names{"UTF-8", "GB18030", "BIG5", "UTF-16LE", "UTF-16BE"};
    return names;
}

void CImportDialog::AddFiles() {
    const QStringList chosen =
        QFileDialog::getOpenFileNames(this, QStringLiteral("导入文本"), QString(),
                                      QStringLiteral("文本文件 (*.txt);;所有文件 (*)"));
    if (chosen.isEmpty())
        return;
    m_files += chosen;
    Refresh();
}

void CImportDialog::RemoveFile() {
    const QList<QTreeWidgetItem*> selected = m_pFiles->selectedItems();
    if (selected.isEmpty())
        return;
    m_files.removeAt(m_pFiles->indexOfTopLevelItem(selected.first()));
    Refresh();
}

QByteArray CImportDialog::ChosenEncoding() const {
    return m_pEncoding->currentData().toByteArray();
}

chaptersplit::Options CImportDialog::SplitOptions() const {
    chaptersplit::Options options;
    options.mode = static_cast<chaptersplit::Mode>(m_pMode->currentData().toInt());
    options.pattern = m_pPattern->text();
    options.chapterChars = m_pChapterChars->value();
    options.cleanUp.joinLines = m_pJoinLines->isChecked();
    options.cleanUp.dropBlankLines = m_pDropBlankLines->isChecked();
    options.cleanUp.trimIndent = m_pTrimIndent->isChecked();
    return options;
}

void CImportDialog::UpdateOptionControls() {
    const auto mode = static_cast<chaptersplit::Mode>(m_pMode->currentData().toInt());
    m_pPattern->setEnabled(mode == chaptersplit::Mode::Headings);
    m_pChapterChars->setEnabled(mode == chaptersplit::Mode::Size);
}

void CImportDialog::Refresh() {
    UpdateOptionControls();
    // Nothing is importable until the preview shows what would be.
    m_pOk->setEnabled(false);
    if (m_pThread) {
        *m_pStop = true;
        m_bRefreshPending = true;
        return;
    }
    StartLoad();
}

void CImportDialog::StartLoad() {
    m_bRefreshPending = false;
    m_pFiles->clear();
    for (const QString& path : m_files) {
        auto* item = new QTreeWidgetItem({QFileInfo(path).fileName(), QStringLiteral("…")});
        item->setToolTip(kFileName, path);
        m_pFiles->addTopLevelItem(item);
    }
    m_pRemove->setEnabled(false);

    const chaptersplit::Options options = SplitOptions();
    if (const HeadingRule rule(options.pattern); !rule.isValid()) {
        m_chapters.clear();
        ShowChapters();
        ShowRefusal(rule.errorString());
        return;
    }

    auto outcome = std::make_shared<Outcome>();
    m_pStop = std::make_shared<std::atomic<bool>>(false);
    qint64 total = 0;
    for (const QString& path : m_files)
        total += QFileInfo(path).size();
    m_pProgress->setValue(0);
    // A small file is read before a bar would be seen.
    m_pProgress->setVisible(total > 4 * 1024 * 1024);

    // The bar outlives the thread: the dialog waits for it before going.
    QProgressBar* bar = m_pProgress;
    m_pThread = QThread::create([files = m_files, encoding = ChosenEncoding(), options, outcome,
                                 stop = m_pStop, total, bar] {
        qint64 before = 0; // the bytes of the files read before this one
        int shown = -1;
        for (const QString& path : files) {
            const textdecode::Progress progress = [&](qint64 done, qint64) {
                const int permille = total > 0 ? int(qMin(total, before + done) * 1000 / total) : 0;
                if (permille != shown) {
                    shown = permille;
                    QMetaObject::invokeMethod(
                        bar, [bar, permille] { bar->setValue(permille); }, Qt::QueuedConnection);
                }
                return !*stop;
            };
            textdecode::Result read;
            try {
                read = textdecode::ReadTextFile(path, encoding, progress);
            } catch (const CFileException& error) {
                read.encoding = encoding;
                read.refusal = error.GetErrorMessage();
            }
            if (read.cancelled || *stop) {
                outcome->cancelled = true;
                return;
            }
            outcome->encodings.push_back(read.encoding);
            outcome->refused.push_back(!read.ok());
            if (!read.ok()) {
                if (outcome->refusal.isEmpty()) {
                    outcome->refusal = read.refusal;
                    outcome->badBytes = read.line > 0;
                }
            } else {
                // "取消" also ends the cut of a long text to the make's limit.
                chaptersplit::Options splitOptions = options;
                splitOptions.stop = [&stop] { return bool(*stop); };
                std::vector<Chapter> chapters = chaptersplit::SplitText(
                    std::move(read.text), QFileInfo(path).completeBaseName(), splitOptions);
                if (*stop) {
                    outcome->cancelled = true;
                    return;
                }
                for (Chapter& chapter : chapters)
                    outcome->chapters.push_back(std::move(chapter));
            }
            before += QFileInfo(path).size();
        }
    });
    connect(m_pThread, &QThread::finished, this, [this, outcome] { OnLoadFinished(outcome); });
    m_pThread->start();
}

void CImportDialog::OnLoadFinished(const std::shared_ptr<Outcome>& outcome) {
    m_pThread->wait();
    delete m_pThread;
    m_pThread = nullptr;
    if (m_bRefreshPending) {
        StartLoad();
        return;
    }
    m_pProgress->hide();
    if (outcome->cancelled)
        return;
    for (size_t i = 0; i < outcome->encodings.size(); ++i) {
        QTreeWidgetItem* item = m_pFiles->topLevelItem(int(i));
        QString encoding = QString::fromLatin1(outcome->encodings[i]);
        if (ChosenEncoding().isEmpty())
            encoding = QStringLiteral("自动: %1").arg(encoding);
        if (outcome->refused[i])
            encoding += QStringLiteral(" (无法读取)");
        item->setText(kFileEncoding, encoding);
    }
    m_chapters = std::move(outcome->chapters);
    if (!outcome->refusal.isEmpty())
        m_chapters.clear();
    ShowChapters();
    if (!outcome->refusal.isEmpty()) {
        ShowRefusal(outcome->badBytes
                        ? outcome->refusal + QStringLiteral("。请在“编码”中选择其他编码。")
                        : outcome->refusal);
    } else if (m_files.isEmpty()) {
        ShowRefusal(QStringLiteral("请添加要导入的文本文件。"));
    } else {
        m_pMessage->hide();
        m_pOk->setEnabled(!m_chapters.empty());
    }
}

void CImportDialog::ShowRefusal(const QString& text) {
    m_pMessage->setText(text);
    m_pMessage->show();
    m_pOk->setEnabled(false);
}

void CImportDialog::ShowChapters() {
    m_pPreview->setRowCount(0);
    m_pPreview->setRowCount(int(m_chapters.size()));
    for (int row = 0; row < int(m_chapters.size()); ++row) {
        const Chapter& chapter = m_chapters[size_t(row)];
        auto* number = new QTableWidgetItem(QString::number(row + 1));
        auto* characters =
            new QTableWidgetItem(QString::number(textlines::CharacterCount(chapter.text)));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        characters->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pPreview->setItem(row, kNumber, number);
        m_pPreview->setItem(row, kTitle, new QTableWidgetItem(chapter.title));
        m_pPreview->setItem(row, kCharacters, characters);
    }
    if (!m_chapters.empty())
        m_pPreview->selectRow(0);
    ShowSample();
}

void CImportDialog::ShowSample() {
    const int row = m_pPreview->currentRow();
    if (row < 0 || row >= int(m_chapters.size())) {
        m_pSample->clear();
        return;
    }
    const QString& text = m_chapters[size_t(row)].text;
    qsizetype end = -1;
    for (int line = 0; line < kSampleLines; ++line) {
        end = text.indexOf(QLatin1Char('\n'), end + 1);
        if (end < 0)
            break;
    }
    m_pSample->setPlainText(end < 0 ? text : text.left(end));
}
