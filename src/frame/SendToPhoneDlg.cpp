#include "frame/SendToPhoneDlg.h"

#include "LocalAddresses.h"
#include "Messages.h"
#include "PackageServer.h"
#include "QrCode.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The code black on white with its quiet zone, each module a square of
// `module` pixels.
QPixmap CodePixmap(const QByteArray& text, int module) {
    const CQrCode code(text);
    if (!code.IsValid())
        return QPixmap();
    const int side = code.Size() + 2 * CQrCode::kQuietZone;
    QImage image(side * module, side * module, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code.Size(); ++y)
        for (int x = 0; x < code.Size(); ++x)
            if (code.IsDark(x, y))
                painter.fillRect((x + CQrCode::kQuietZone) * module,
                                 (y + CQrCode::kQuietZone) * module, module, module, Qt::black);
    return QPixmap::fromImage(image);
}

// Room for the code of a short URL; a longer one makes the box grow.
constexpr int kCodePixels = 37 * CSendToPhoneDlg::kModulePixels;

} // namespace

CSendToPhoneDlg::CSendToPhoneDlg(std::vector<ServedPackage> packages, QWidget* parent)
    : QDialog(parent), m_packages(std::move(packages)) {
    setWindowTitle(QCoreApplication::translate("SendToPhoneDlg", "发送到手机"));
    auto* layout = new QVBoxLayout(this);

    auto* help = new QLabel(
        QCoreApplication::translate(
            "SendToPhoneDlg",
            "手机和电脑连在同一个网络（同一个 Wi-Fi）时，用手机扫描二维码或在手机浏览器中"
            "输入网址即可安装。Java 手机打开描述文件（.jad）；Android 上的 J2ME "
            "模拟器打开程序包（.jar）。"),
        this);
    help->setWordWrap(true);
    layout->addWidget(help);

    auto* server = new QHBoxLayout;
    server->addWidget(new QLabel(QCoreApplication::translate("SendToPhoneDlg", "地址："), this));
    m_pAddress = new QComboBox(this);
    for (const localaddresses::Address& address : localaddresses::List())
        m_pAddress->addItem(address.label, address.address.toString());
    server->addWidget(m_pAddress, 1);
    server->addWidget(new QLabel(QCoreApplication::translate("SendToPhoneDlg", "端口："), this));
    m_pPort = new QSpinBox(this);
    m_pPort->setRange(0, 65535);
    m_pPort->setSpecialValueText(QCoreApplication::translate("SendToPhoneDlg", "任选"));
    m_pPort->setValue(0);
    server->addWidget(m_pPort);
    m_pStart = new QPushButton(QCoreApplication::translate("SendToPhoneDlg", "开始发送"), this);
    server->addWidget(m_pStart);
    layout->addLayout(server);

    auto* choose = new QHBoxLayout;
    choose->addWidget(new QLabel(QCoreApplication::translate("SendToPhoneDlg", "包："), this));
    m_pPackage = new QComboBox(this);
    for (const ServedPackage& package : m_packages)
        m_pPackage->addItem(
            QStringLiteral("%1 (%2.jad / %2.jar)").arg(package.bookName, package.fileName));
    m_pPackage->setEnabled(m_packages.size() > 1);
    choose->addWidget(m_pPackage, 1);
    layout->addLayout(choose);

    auto* codes = new QHBoxLayout;
    auto addCode = [&](const QString& title, QLabel*& code, QLabel*& url) {
        auto* box = new QGroupBox(title, this);
        auto* column = new QVBoxLayout(box);
        code = new QLabel(box);
        code->setMinimumSize(kCodePixels, kCodePixels);
        code->setAlignment(Qt::AlignCenter);
        code->setStyleSheet(QStringLiteral("background: white"));
        column->addWidget(code, 0, Qt::AlignHCenter);
        url = new QLabel(box);
        url->setTextInteractionFlags(Qt::TextSelectableByMouse);
        url->setWordWrap(true);
        url->setMinimumWidth(kCodePixels);
        url->setMaximumWidth(kCodePixels + 40);
        column->addWidget(url);
        codes->addWidget(box);
    };
    addCode(QCoreApplication::translate("SendToPhoneDlg", "描述文件（.jad）"), m_pDescriptorCode,
            m_pDescriptorUrl);
    addCode(QCoreApplication::translate("SendToPhoneDlg", "程序包（.jar）"), m_pArchiveCode,
            m_pArchiveUrl);
    layout->addLayout(codes);

    layout->addWidget(new QLabel(QCoreApplication::translate("SendToPhoneDlg", "记录："), this));
    m_pLog = new QPlainTextEdit(this);
    m_pLog->setReadOnly(true);
    m_pLog->setMaximumBlockCount(2000);
    m_pLog->setMinimumHeight(120);
    layout->addWidget(m_pLog, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)
        ->setText(QCoreApplication::translate("SendToPhoneDlg", "关闭"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_pStart, &QPushButton::clicked, this, [this] {
        if (IsServing())
            StopServing();
        else
            StartServing();
    });
    connect(m_pPackage, &QComboBox::currentIndexChanged, this, &CSendToPhoneDlg::ShowPackage);
    // Closing stops the server however the dialog ends.
    connect(this, &QDialog::finished, this, &CSendToPhoneDlg::StopServing);
    ShowPackage();
}

CSendToPhoneDlg::~CSendToPhoneDlg() {
    // While the log it writes to is whole.
    StopServing();
}

bool CSendToPhoneDlg::StartServing() {
    auto server = std::make_unique<CPackageServer>(m_packages);
    connect(server.get(), &CPackageServer::Logged, this, &CSendToPhoneDlg::AppendLog);
    const QHostAddress address(m_pAddress->currentData().toString());
    QString error;
    if (!server->Start(address, quint16(m_pPort->value()), &error)) {
        AppendLog(error);
        AfxMessageBox(error);
        return false;
    }
    m_server = std::move(server);
    m_pPort->setValue(quint16(m_server->Addresses().front().archive.port()));
    for (QWidget* widget : {static_cast<QWidget*>(m_pAddress), static_cast<QWidget*>(m_pPort)})
        widget->setEnabled(false);
    m_pStart->setText(QCoreApplication::translate("SendToPhoneDlg", "停止"));
    AppendLog(QCoreApplication::translate("SendToPhoneDlg", "开始在 %1 端口 %2 上发送")
                  .arg(address.toString())
                  .arg(m_pPort->value()));
    ShowPackage();
    return true;
}

void CSendToPhoneDlg::StopServing() {
    if (!m_server)
        return;
    m_server.reset();
    m_pAddress->setEnabled(true);
    m_pPort->setEnabled(true);
    m_pStart->setText(QCoreApplication::translate("SendToPhoneDlg", "开始发送"));
    AppendLog(QCoreApplication::translate("SendToPhoneDlg", "已停止发送"));
    ShowPackage();
}

void CSendToPhoneDlg::closeEvent(QCloseEvent* event) {
    StopServing();
    QDialog::closeEvent(event);
}

void CSendToPhoneDlg::ShowPackage() {
    const int index = m_pPackage->currentIndex();
    if (!m_server || index < 0) {
        for (QLabel* code : {m_pDescriptorCode, m_pArchiveCode})
            code->setPixmap(QPixmap());
        for (QLabel* url : {m_pDescriptorUrl, m_pArchiveUrl})
            url->setText(QCoreApplication::translate("SendToPhoneDlg", "点“开始发送”后显示网址"));
        return;
    }
    const CPackageServer::Links& links = m_server->Addresses().at(size_t(index));
    m_pDescriptorCode->setPixmap(CodePixmap(links.descriptor.toEncoded(), kModulePixels));
    m_pArchiveCode->setPixmap(CodePixmap(links.archive.toEncoded(), kModulePixels));
    m_pDescriptorUrl->setText(QString::fromLatin1(links.descriptor.toEncoded()));
    m_pArchiveUrl->setText(QString::fromLatin1(links.archive.toEncoded()));
}

void CSendToPhoneDlg::AppendLog(const QString& line) {
    m_pLog->appendPlainText(line);
}
