/*
 * Serves made packages from a dialog with two states, told apart by whether m_server exists.
 * StartServing reads the packages, starts a CPackageServer on the chosen address and port, and
 * stores it and locks the choices only once it listens; StopServing drops it and unlocks them.
 * Both end in ShowAddresses, which fills the code and the address texts for the state it finds, so
 * m_server has to change before that call. While the server lives, its Logged signal adds lines to
 * the log.
 */
#include "frame/SendToPhoneDlg.h"
#include "frame/JobProgress.h"

#include "LocalAddresses.h"
#include "Messages.h"
#include "PackageServer.h"
#include "QrCode.h"
#include "ServeWording.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The code black on white with its quiet zone, each module a square of
// `module` pixels.
QPixmap CodePixmap(const QByteArray& text, int module) {
    const CQrCode code(text);
    // Text that gives no valid code yields a null pixmap; ShowAddresses then leaves the label
    // blank at its usual size.
    if (!code.IsValid())
        return QPixmap();
    // The quiet zone lies on both sides, hence twice; the same offset is added once to the
    // position of each dark module below.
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

// Room for the code of the install page's address, quiet zone included.
constexpr int kCodePixels = (29 + 2 * CQrCode::kQuietZone) * CSendToPhoneDlg::kModulePixels;

} // namespace

CSendToPhoneDlg::CSendToPhoneDlg(const QString& folder, const QString& fileName, bool bookReady,
                                 QWidget* parent)
    : QDialog(parent), m_strFolder(folder), m_strFileName(fileName), m_bBookReady(bookReady) {
    setWindowTitle(tr("发送到手机"));
    auto* layout = new QVBoxLayout(this);

    auto* help = new QLabel(tr("手机和电脑连在同一个网络（同一个 Wi-Fi）时，用手机扫描二维码或在"
                               "手机浏览器中输入网址，打开安装页：Java 手机点“安装”，Android 上的 "
                               "J2ME 模拟器点“下载 JAR”，没有 Java 的手机可以在浏览器中阅读。"),
                            this);
    help->setWordWrap(true);
    layout->addWidget(help);

    auto* server = new QHBoxLayout;
    m_pWhat = new QComboBox(this);
    m_pWhat->setObjectName(QStringLiteral("what"));
    m_pWhat->addItem(tr("本书"), int(What::Book));
    m_pWhat->addItem(tr("文件夹中的所有书"), int(What::Folder));
    if (!bookReady) {
        // Index 1 is the folder entry added just above. The disabled box keeps it chosen, and
        // StartServing reads the choice from there.
        m_pWhat->setCurrentIndex(1);
        m_pWhat->setEnabled(false);
    }
    server->addWidget(m_pWhat);
    server->addWidget(new QLabel(tr("地址："), this));
    m_pAddress = new QComboBox(this);
    m_pAddress->setObjectName(QStringLiteral("address"));
    // The label is for the user; the item's data holds the bare address, which StartServing turns
    // back into a QHostAddress.
    for (const localaddresses::Address& address : localaddresses::List())
        m_pAddress->addItem(address.label, address.address.toString());
    server->addWidget(m_pAddress, 1);
    server->addWidget(new QLabel(tr("端口："), this));
    m_pPort = new QSpinBox(this);
    m_pPort->setRange(0, 65535);
    // The special text stands in for the range's minimum, so a port of 0 is shown as these words
    // and not as a digit.
    m_pPort->setSpecialValueText(tr("任选"));
    m_pPort->setValue(0);
    server->addWidget(m_pPort);
    m_pStart = new QPushButton(tr("开始发送"), this);
    server->addWidget(m_pStart);
    layout->addLayout(server);

    // The code stands alone, its quiet zone white; every text is beside or
    // below it, never over it.
    auto* page = new QGridLayout;
    m_pCode = new QLabel(this);
    m_pCode->setObjectName(QStringLiteral("code"));
    m_pCode->setFixedSize(kCodePixels, kCodePixels);
    m_pCode->setAlignment(Qt::AlignCenter);
    m_pCode->setStyleSheet(QStringLiteral("background: white"));
    // The code spans three rows, beside the two address rows and an empty third one.
    page->addWidget(m_pCode, 0, 0, 3, 1, Qt::AlignTop);
    auto addUrl = [&](int row, const QString& title) {
        page->addWidget(new QLabel(title, this), row, 1, Qt::AlignTop);
        auto* url = new QLabel(this);
        url->setObjectName(QStringLiteral("url"));
        url->setTextInteractionFlags(Qt::TextSelectableByMouse);
        page->addWidget(url, row, 2, Qt::AlignTop);
        return url;
    };
    m_pPageUrl = addUrl(0, tr("安装页："));
    m_pReadUrl = addUrl(1, tr("在浏览器中阅读："));
    page->setColumnStretch(2, 1);
    // The empty row takes the spare height, which keeps the two address rows together at the top.
    page->setRowStretch(2, 1);
    layout->addLayout(page);

    layout->addWidget(new QLabel(tr("每个包的网址（.jad 用于安装，.jar 用于模拟器）："), this));
    m_pFiles = new QPlainTextEdit(this);
    m_pFiles->setObjectName(QStringLiteral("files"));
    m_pFiles->setReadOnly(true);
    m_pFiles->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pFiles->setMinimumHeight(60);
    layout->addWidget(m_pFiles, 1);

    layout->addWidget(new QLabel(tr("记录："), this));
    m_pLog = new QPlainTextEdit(this);
    m_pLog->setObjectName(QStringLiteral("log"));
    m_pLog->setReadOnly(true);
    // Beyond this many lines the oldest are dropped, so a long session does not grow the log
    // without end.
    m_pLog->setMaximumBlockCount(2000);
    m_pLog->setMinimumHeight(60);
    layout->addWidget(m_pLog, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("关闭"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // One button does both; the state at the moment of the click decides which.
    connect(m_pStart, &QPushButton::clicked, this, [this] {
        if (IsServing())
            StopServing();
        else
            StartServing();
    });
    // Closing stops the server however the dialog ends.
    connect(this, &QDialog::finished, this, &CSendToPhoneDlg::StopServing);
    ShowAddresses();
    // The lists give up height first: the code and the addresses fit a
    // small screen.
    resize(sizeHint().boundedTo(Room()));
}

QSize CSendToPhoneDlg::Room() const {
    // Leaves room for the window's frame and title.
    constexpr int kFrame = 48;
    const QScreen* screen = this->screen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(800, 600);
    // With the 800 x 600 fallback this gives 776 x 552.
    return available - QSize(kFrame / 2, kFrame);
}

CSendToPhoneDlg::~CSendToPhoneDlg() {
    // While the log it writes to is whole.
    StopServing();
}

bool CSendToPhoneDlg::StartServing() {
    servedpackages::Problem problem;
    std::vector<servedpackages::Problem> skipped;
    std::vector<ServedPackage> packages;
    // Every package is read whole before serving: a folder of books is a
    // long job for the runner.
    const bool folder = What(m_pWhat->currentData().toInt()) == What::Folder;
    // A false from progress means that the job was cancelled. The callback given to ReadFolder has
    // the opposite sense, true to stop, hence the negation.
    if (!jobprogress::Run(this, windowTitle(), tr("正在读取要发送的书…"),
                          [&](const jobprogress::Progress& progress) {
                              packages = folder ? servedpackages::ReadFolder(
                                                      m_strFolder, &skipped, &problem,
                                                      [&](int done, int total) {
                                                          return !progress(done, total);
                                                      })
                                                : servedpackages::Read(m_strFolder,
                                                                       m_strFileName, &problem);
                              // Read gets no callback, so a cancel during it is noticed only here.
                              // For a folder, the throw also keeps the result of a stopped reading
                              // from being served.
                              if (!progress(1, 1))
                                  throw CJobCancelled{};
                          })) {
        AppendLog(tr("已取消，没有开始发送。"));
        return false;
    }
    QString error;
    const QHostAddress address(m_pAddress->currentData().toString());
    // The server stays in this local until it listens, so a failed start destroys it on return and
    // IsServing remains false.
    std::unique_ptr<CPackageServer> server;
    if (packages.empty()) {
        error = tr("无法发送到手机：%1").arg(servewording::Problem(problem));
    } else {
        // The packages are moved away here, which is why the test for none comes first.
        server = std::make_unique<CPackageServer>(std::move(packages));
        QString reason;
        if (!server->Start(address, quint16(m_pPort->value()), &reason))
            error = servewording::ListenFailed(address, quint16(m_pPort->value()), reason);
    }
    // Both failures meet here, before a widget or m_server has changed, so the user can correct
    // the choice and start again.
    if (!error.isEmpty()) {
        AppendLog(error);
        AfxMessageBox(error);
        return false;
    }
    // Books left out of the folder do not prevent serving; they are only named in the log, once
    // the server runs.
    for (const servedpackages::Problem& one : skipped)
        AppendLog(tr("不发送：%1").arg(servewording::Problem(one)));
    connect(server.get(), &CPackageServer::Logged, this,
            [this](const ServeEvent& event) { AppendLog(servewording::LogLine(event)); });
    m_server = std::move(server);
    // If 0 was chosen, the port really taken is read back from the page's address. It has to be
    // set before the log line below, which quotes the box, and it stays there for the next start.
    m_pPort->setValue(quint16(m_server->PageAddress().port()));
    // The three choices are read only at the start, so they are locked while a server runs on
    // them.
    for (QWidget* widget : {static_cast<QWidget*>(m_pWhat), static_cast<QWidget*>(m_pAddress),
                            static_cast<QWidget*>(m_pPort)})
        widget->setEnabled(false);
    m_pStart->setText(tr("停止"));
    AppendLog(tr("开始在 %1 端口 %2 上发送").arg(address.toString()).arg(m_pPort->value()));
    ShowAddresses();
    return true;
}

// Reached from the button, the finished signal, closeEvent and the destructor, often more than
// once for one closing. The first call does the work and the later ones find no server and return,
// so the log gets one line.
void CSendToPhoneDlg::StopServing() {
    if (!m_server)
        return;
    m_server.reset();
    // Without the book's own packages the choice stays locked on the folder, as the constructor
    // left it.
    m_pWhat->setEnabled(m_bBookReady);
    m_pAddress->setEnabled(true);
    m_pPort->setEnabled(true);
    m_pStart->setText(tr("开始发送"));
    AppendLog(tr("已停止发送"));
    ShowAddresses();
}

// Stops the server before QDialog handles the close; the finished signal that may follow then has
// nothing left to do.
void CSendToPhoneDlg::closeEvent(QCloseEvent* event) {
    StopServing();
    QDialog::closeEvent(event);
}

void CSendToPhoneDlg::ShowAddresses() {
    if (!m_server) {
        m_pCode->setPixmap(QPixmap());
        // A longer address may have enlarged the label, so its size is set back too.
        m_pCode->setFixedSize(kCodePixels, kCodePixels);
        m_pPageUrl->setText(tr("点“开始发送”后显示网址"));
        m_pReadUrl->clear();
        m_pFiles->clear();
        return;
    }
    const QByteArray page = m_server->PageAddress().toEncoded();
    const QPixmap code = CodePixmap(page, kModulePixels);
    m_pCode->setPixmap(code);
    // The label grows for a code larger than the reserved room and does not shrink below it, even
    // for a null pixmap.
    m_pCode->setFixedSize(code.size().expandedTo(QSize(kCodePixels, kCodePixels)));
    // An encoded URL is plain ASCII, so reading it as Latin-1 loses nothing.
    m_pPageUrl->setText(QString::fromLatin1(page));
    m_pReadUrl->setText(QString::fromLatin1(m_server->ReadAddress().toEncoded()));
    QStringList lines;
    // A package takes three lines: the book's name, then its descriptor and its archive, both
    // indented.
    for (const CPackageServer::Links& links : m_server->Addresses())
        lines << links.bookName << QStringLiteral("  ") + QString::fromLatin1(links.descriptor.toEncoded())
              << QStringLiteral("  ") + QString::fromLatin1(links.archive.toEncoded());
    m_pFiles->setPlainText(lines.join(QLatin1Char('\n')));
    // The list is as wide as its longest address, within the screen.
    int widest = 0;
    for (const QString& line : std::as_const(lines))
        widest = std::max(widest, m_pFiles->fontMetrics().horizontalAdvance(line));
    // What the list needs beside its text: the frame and the document margin on both sides, and
    // the vertical scroll bar.
    const int frame = 2 * m_pFiles->frameWidth() + 2 * int(m_pFiles->document()->documentMargin()) +
                      m_pFiles->verticalScrollBar()->sizeHint().width();
    m_pFiles->setMinimumWidth(std::min(widest + frame + 4, Room().width() - 40));
    // Wider for a longer address, never taller than the screen.
    if (isVisible())
        resize(size().expandedTo(QSize(sizeHint().width(), 0)).boundedTo(Room()));
}

void CSendToPhoneDlg::AppendLog(const QString& line) {
    m_pLog->appendPlainText(line);
}
