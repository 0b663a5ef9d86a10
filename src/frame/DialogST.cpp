#include "frame/DialogST.h"

#include "BookLimits.h"
#include "PhonePreset.h"
#include "app/Config.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <limits>

namespace {
// What the limit box shows for no limit.
QString NoLimit() {
    return QCoreApplication::translate("DialogST", "不分卷");
}
} // namespace

CDialogST::CDialogST(QWidget* parent) : CDialog(parent) {
    SetTemplate(QCoreApplication::translate("DialogST", "书名"), 187, 222);
    AddOk(130, 65);
    AddCancel(130, 88);
    AddStatic(QCoreApplication::translate("DialogST", "书名"), 9, 15, 17, 8);
    AddStatic(QCoreApplication::translate("DialogST", "文件名"), 8, 37, 25, 8);
    m_pBookNameEdit = AddEdit(QStringLiteral("bookName"), 36, 13, 69, 12);
    m_pFileNameEdit = AddEdit(QStringLiteral("fileName"), 36, 33, 69, 14);
    AddStatic(QCoreApplication::translate("DialogST", "注释"), 9, 58, 17, 8);
    // The comment is one line of plain text, in a taller box.
    m_pCommentEdit = AddEdit(QStringLiteral("comment"), 35, 57, 86, 45);
    m_pCommentEdit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pCommentEdit->installEventFilter(this);
    // A line edit keeps 32767 characters by default and would cut a longer
    // comment without a word; the make measures it against its own limit.
    m_pCommentEdit->setMaxLength(std::numeric_limits<int>::max());
    m_pCommentBytesLeft = AddStatic(QString(), 35, 104, 146, 8);
    m_pCommentBytesLeft->setObjectName(QStringLiteral("commentBytesLeft"));
    connect(m_pCommentEdit, &QLineEdit::textChanged, this, &CDialogST::ShowCommentBytesLeft);
    QLabel* folderLabel =
        AddStatic(QCoreApplication::translate("DialogST", "输出文件夹"), 8, 121, 42, 8);
    m_pOutputFolderEdit = AddEdit(QStringLiteral("outputFolder"), 50, 119, 104, 12);
    QPushButton* browse =
        AddButton(QCoreApplication::translate("DialogST", "浏览…"), 157, 118, 24, 14, false);
    browse->setObjectName(QStringLiteral("browseOutputFolder"));
    connect(browse, &QPushButton::clicked, this, &CDialogST::OnBrowseOutputFolder);
    // The sizes phones commonly refuse beyond, or any number typed in.
    QLabel* limitLabel =
        AddStatic(QCoreApplication::translate("DialogST", "每个包不超过"), 8, 139, 50, 8);
    m_pMaxJarKbBox = new QComboBox(this);
    m_pMaxJarKbBox->setObjectName(QStringLiteral("maxJarKb"));
    m_pMaxJarKbBox->setGeometry(MapDialogRect(58, 137, 52, 12));
    m_pMaxJarKbBox->setEditable(true);
    m_pMaxJarKbBox->setInsertPolicy(QComboBox::NoInsert);
    m_pMaxJarKbBox->addItems(
        {NoLimit(), QStringLiteral("64"), QStringLiteral("128"), QStringLiteral("300")});
    m_pMaxJarKbBox->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("%1|[0-9]{0,7}").arg(NoLimit())), m_pMaxJarKbBox));
    QLabel* kbLabel = AddStatic(QStringLiteral("KB"), 113, 139, 12, 8);
    // A preset sets the limit above; the limit typed in afterwards stays.
    QLabel* presetLabel =
        AddStatic(QCoreApplication::translate("DialogST", "手机预设"), 8, 157, 42, 8);
    m_pPresetBox = new QComboBox(this);
    m_pPresetBox->setObjectName(QStringLiteral("phonePreset"));
    m_pPresetBox->setGeometry(MapDialogRect(50, 155, 131, 12));
    for (const PhonePreset& preset : PhonePreset::All()) {
        QString text = preset.Name();
        if (!preset.isCustom()) {
            text += QStringLiteral(" (%1, %2×%3%4)")
                        .arg(preset.maxJarKb > 0 ? QStringLiteral("%1 KB").arg(preset.maxJarKb)
                                                 : NoLimit())
                        .arg(preset.screen.width())
                        .arg(preset.screen.height())
                        .arg(preset.asciiFileName
                                 ? QCoreApplication::translate("DialogST", ", ASCII 文件名")
                                 : QString());
        }
        m_pPresetBox->addItem(text, preset.key);
    }
    connect(m_pPresetBox, &QComboBox::activated, this, &CDialogST::OnPresetChosen);
    QLabel* languageLabel =
        AddStatic(QCoreApplication::translate("DialogST", "阅读器语言"), 8, 175, 42, 8);
    m_pReaderLanguageBox = new QComboBox(this);
    m_pReaderLanguageBox->setObjectName(QStringLiteral("readerLanguage"));
    m_pReaderLanguageBox->setGeometry(MapDialogRect(50, 173, 60, 12));
    m_pReaderLanguageBox->addItem(QCoreApplication::translate("DialogST", "中文"),
                                  QVariant::fromValue(int(ReaderLanguage::Chinese)));
    m_pReaderLanguageBox->addItem(QStringLiteral("English"),
                                  QVariant::fromValue(int(ReaderLanguage::English)));

    // The phone's own font, every character carried, or only those the
    // preset's phones lack.
    QLabel* fontLabel = AddStatic(tr("字体"), 8, 191, 42, 8);
    m_pFontBox = new QComboBox(this);
    m_pFontBox->setObjectName(QStringLiteral("font"));
    m_pFontBox->setGeometry(MapDialogRect(50, 189, 131, 12));
    m_pFontBox->addItem(tr("手机字体"), int(BookFont::Phone));
    m_pFontBox->addItem(tr("内置字体(包里带上用到的每个字，包会大很多)"), int(BookFont::Embedded));
    m_pFontBox->addItem(tr("自动(只带手机字符集里没有的字)"), int(BookFont::Auto));

    // With a limit, a chapter too large for a package alone is cut into
    // parts in the packages, or refuses the make.
    m_pCutChaptersBox =
        new QCheckBox(QCoreApplication::translate("DialogST", "太大的章在包中分开"), this);
    m_pCutChaptersBox->setObjectName(QStringLiteral("cutChapters"));
    m_pCutChaptersBox->setGeometry(MapDialogRect(8, 205, 173, 10));
    FitRow(folderLabel, m_pOutputFolderEdit, browse);
    FitRow(limitLabel, m_pMaxJarKbBox, kbLabel);
    FitPresetRow(presetLabel);
    if (languageLabel->sizeHint().width() > languageLabel->width())
        languageLabel->resize(languageLabel->sizeHint().width(), languageLabel->height());
    FitHeight(m_pReaderLanguageBox, languageLabel);
    FitHeight(m_pFontBox, fontLabel);
    m_pCutChaptersBox->move(m_pCutChaptersBox->x(),
                            m_pFontBox->geometry().bottom() + MapDialogRect(0, 0, 0, 4).height());
    const int bottom =
        m_pCutChaptersBox->geometry().bottom() + MapDialogRect(0, 0, 0, 7).height();
    if (bottom > height())
        setFixedSize(width(), bottom);
}

void CDialogST::FitPresetRow(QLabel* label) {
    // The presets' names are long: the box takes the rest of the row after
    // its label, its own height, and its list is as wide as the longest
    // name; the dialog grows to hold it whole.
    const int margin = MapDialogRect(0, 0, 3, 0).width();
    const int right = MapDialogRect(181, 0, 0, 0).x();
    if (label->sizeHint().width() > label->width())
        label->resize(label->sizeHint().width(), label->height());
    const int left = qMax(m_pPresetBox->x(), label->geometry().right() + margin);
    m_pPresetBox->setGeometry(left, m_pPresetBox->y(), right - left, m_pPresetBox->height());
    FitHeight(m_pPresetBox, label);
    m_pPresetBox->view()->setMinimumWidth(m_pPresetBox->view()->sizeHintForColumn(0) + 2 * margin);
    const int bottom = m_pPresetBox->geometry().bottom() + MapDialogRect(0, 0, 0, 7).height();
    if (bottom > height())
        setFixedSize(width(), bottom);
}

void CDialogST::FitRow(QWidget* label, QWidget* field, QWidget* trailer) {
    // Dialog units are an estimate of the font's size; a label or button
    // whose text needs more than its place widens, and the field between
    // them gives way, so no text is cut.
    const int margin = MapDialogRect(0, 0, 3, 0).width();
    const int right = MapDialogRect(181, 0, 0, 0).x();
    if (label->sizeHint().width() > label->width())
        label->resize(label->sizeHint().width(), label->height());
    if (trailer->sizeHint().width() > trailer->width())
        trailer->resize(trailer->sizeHint().width(), trailer->height());
    const int left = qMax(field->x(), label->geometry().right() + margin);
    int trailerX = qMax(trailer->x(), left + field->width() + margin);
    if (trailerX + trailer->width() > right)
        trailerX = right - trailer->width();
    trailer->move(trailerX, trailer->y());
    field->setGeometry(left, field->y(), qMin(field->width(), trailerX - margin - left),
                       field->height());
    FitHeight(field, label);
}

void CDialogST::FitHeight(QWidget* field, QWidget* label) {
    // A box lower than its style draws it is cut: it takes its own height,
    // centred on its label's line.
    const int height = qMax(field->height(), field->sizeHint().height());
    field->setGeometry(field->x(), label->geometry().center().y() - height / 2, field->width(),
                       height);
}

void CDialogST::ShowCommentBytesLeft() {
    const qint64 left = booklimits::kMaxElementBytes - m_pCommentEdit->text().toUtf8().size();
    m_pCommentBytesLeft->setText(
        left >= 0 ? QCoreApplication::translate("DialogST", "注释还可输入 %1 字节").arg(left)
                  : QCoreApplication::translate("DialogST", "注释超出 %1 字节，制作时将被拒绝")
                        .arg(-left));
}

bool CDialogST::eventFilter(QObject* watched, QEvent* event) {
    // The comment is one line, so the document's start and end are the
    // line's: Ctrl+Home and Ctrl+End move there as in a platform edit box.
    if (watched == m_pCommentEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::MoveToStartOfDocument) ||
            key->matches(QKeySequence::SelectStartOfDocument)) {
            m_pCommentEdit->home(key->matches(QKeySequence::SelectStartOfDocument));
            return true;
        }
        if (key->matches(QKeySequence::MoveToEndOfDocument) ||
            key->matches(QKeySequence::SelectEndOfDocument)) {
            m_pCommentEdit->end(key->matches(QKeySequence::SelectEndOfDocument));
            return true;
        }
    }
    return CDialog::eventFilter(watched, event);
}

void CDialogST::OnBrowseOutputFolder() {
    QString start = m_pOutputFolderEdit->text();
    if (start.isEmpty())
        start = m_pConfig ? m_pConfig->LastOutputFolder(m_strDefaultOutputFolder)
                          : m_strDefaultOutputFolder;
    const QString folder = QFileDialog::getExistingDirectory(
        this, QCoreApplication::translate("DialogST", "输出文件夹"), start);
    if (folder.isEmpty())
        return;
    m_pOutputFolderEdit->setText(QDir::toNativeSeparators(folder));
    if (m_pConfig)
        m_pConfig->SetLastOutputFolder(folder);
}

void CDialogST::OnPresetChosen(int index) {
    const PhonePreset& preset = PhonePreset::All().at(index);
    if (!preset.isCustom()) {
        m_pMaxJarKbBox->setEditText(preset.maxJarKb > 0 ? QString::number(preset.maxJarKb)
                                                        : NoLimit());
        m_pFontBox->setCurrentIndex(m_pFontBox->findData(int(preset.font)));
    }
}

void CDialogST::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strBookName = m_pBookNameEdit->text();
        m_strFileName = m_pFileNameEdit->text();
        m_strComment = m_pCommentEdit->text();
        // The default typed out is still the default: it follows the book
        // file when that moves.
        const QString folder = m_pOutputFolderEdit->text();
        m_strOutputFolder = QDir::cleanPath(folder) == QDir::cleanPath(m_strDefaultOutputFolder)
                                ? QString()
                                : folder;
        // Anything but a number (the "no limit" text, an empty box) is no limit.
        m_nMaxJarKb = qMax(0, m_pMaxJarKbBox->currentText().toInt());
        m_bCutChapters = m_pCutChaptersBox->isChecked();
        // An unknown key shows as 自定义 and stays while that is left chosen.
        const QString chosen = m_pPresetBox->currentData().toString();
        if (!chosen.isEmpty() || PhonePreset::IsKnown(m_strPhonePreset))
            m_strPhonePreset = chosen;
        m_readerLanguage = ReaderLanguage(m_pReaderLanguageBox->currentData().toInt());
        m_font = BookFont(m_pFontBox->currentData().toInt());
    } else {
        m_pBookNameEdit->setText(m_strBookName);
        m_pFileNameEdit->setText(m_strFileName);
        m_pCommentEdit->setText(m_strComment);
        ShowCommentBytesLeft();
        m_pOutputFolderEdit->setText(m_strOutputFolder);
        m_pOutputFolderEdit->setPlaceholderText(QDir::toNativeSeparators(m_strDefaultOutputFolder));
        m_pMaxJarKbBox->setEditText(m_nMaxJarKb > 0 ? QString::number(m_nMaxJarKb) : NoLimit());
        m_pCutChaptersBox->setChecked(m_bCutChapters);
        m_pPresetBox->setCurrentIndex(PhonePreset::IndexOf(m_strPhonePreset));
        m_pReaderLanguageBox->setCurrentIndex(
            m_pReaderLanguageBox->findData(int(m_readerLanguage)));
        m_pFontBox->setCurrentIndex(m_pFontBox->findData(int(m_font)));
    }
}
