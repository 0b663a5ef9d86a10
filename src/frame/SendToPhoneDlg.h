#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class CPackageServer;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// 文件 → 发送到手机: serves the made packages of the book, or of every book
// in the output folder, on the network while the user asks it to, with one
// QR code for the install page, every address below it and a live log. The
// packages are read when serving starts. The server never starts by itself
// and stops when the dialog closes (it is the main window's child, so closing
// that closes it too).
class CSendToPhoneDlg : public QDialog {
    Q_OBJECT
public:
    enum class What { Book, Folder };
    // bookReady: the book's own packages are there to send; when not, only
    // the folder's books are offered.
    CSendToPhoneDlg(const QString& folder, const QString& fileName, bool bookReady,
                    QWidget* parent = nullptr);
    ~CSendToPhoneDlg() override;

    // Starts serving what is chosen on the chosen address and port; false
    // (the reason in the log and a message) when it cannot.
    bool StartServing();
    void StopServing();
    bool IsServing() const { return m_server != nullptr; }

    // Modules drawn this many pixels wide at least, so that a phone's camera
    // reads the code off the screen.
    static constexpr int kModulePixels = 5;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowAddresses();
    // The most the dialog takes of its screen.
    QSize Room() const;
    void AppendLog(const QString& line);

    QString m_strFolder;
    QString m_strFileName;
    bool m_bBookReady;
    std::unique_ptr<CPackageServer> m_server;
    QComboBox* m_pWhat;
    QComboBox* m_pAddress;
    QSpinBox* m_pPort;
    QPushButton* m_pStart;
    QLabel* m_pCode;
    QLabel* m_pPageUrl;
    QLabel* m_pReadUrl;
    QPlainTextEdit* m_pFiles;
    QPlainTextEdit* m_pLog;
};
