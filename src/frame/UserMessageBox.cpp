#include "frame/UserMessageBox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

// Lines of the text kept in the box; the rest is in its details.
constexpr int kMaxLines = 15;
constexpr int kMaxCharacters = 1500;

QMessageBox::Icon ToBoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Warning:
    default:
        return QMessageBox::Warning;
    }
}

// The words on the box's own details button (as Qt's translation has
// them), without its trailing dots, so that the note names the button.
QString DetailsButtonWords() {
    QString words = QCoreApplication::translate("QMessageBox", "Show Details...");
    while (words.endsWith(QLatin1Char('.')) || words.endsWith(QChar(0x2026)))
        words.chop(1);
    return words;
}

// Opens the folder in the desktop's file manager; without one, says so and
// names the folder, so that it can be copied.
void OpenFolder(const QString& folder, QWidget* parent) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return;
    QMessageBox box(
        QMessageBox::Warning, QCoreApplication::translate("UserMessageBox", "打开文件夹"),
        QCoreApplication::translate("UserMessageBox", "没有可以打开文件夹的程序。文件夹是：\n%1")
            .arg(QDir::toNativeSeparators(folder)),
        QMessageBox::Ok, parent);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

} // namespace

std::unique_ptr<QMessageBox> NewUserMessageBox(const UserMessage& message, QWidget* parent) {
    QString text = message.text;
    QString details = message.details;
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > kMaxLines || text.size() > kMaxCharacters) {
        // The whole text stays readable, in the details.
        details = details.isEmpty() ? text : text + QLatin1Char('\n') + details;
        text = lines.mid(0, kMaxLines).join(QLatin1Char('\n')).left(kMaxCharacters) +
               QCoreApplication::translate("UserMessageBox", "\n…（全文见“%1”）")
                   .arg(DetailsButtonWords());
    }
    auto box = std::make_unique<QMessageBox>(ToBoxIcon(message.icon), message.caption, text,
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box->setDetailedText(details);
    if (!message.folder.isEmpty()) {
        QPushButton* open = box->addButton(
            QCoreApplication::translate("UserMessageBox", "打开文件夹"), QMessageBox::ActionRole);
        open->setObjectName(QStringLiteral("openFolder"));
        // An action button would close the box: it opens the folder only.
        QObject::disconnect(open, &QAbstractButton::clicked, nullptr, nullptr);
        const QString folder = message.folder;
        QMessageBox* parentBox = box.get();
        QObject::connect(open, &QPushButton::clicked, parentBox,
                         [folder, parentBox] { OpenFolder(folder, parentBox); });
    }
    box->setDefaultButton(QMessageBox::Ok);
    return box;
}
