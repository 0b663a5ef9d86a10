#pragma once

#include "ServedPackages.h"

#include <QDialog>

#include <memory>
#include <vector>

class CPackageServer;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// 文件 → 发送到手机: serves the book's made packages on the network while
// the user asks it to, with the QR codes and addresses of the descriptor and
// the archive and a live log. The server never starts by itself and stops
// when the dialog closes (it is the main window's child, so closing that
// closes it too).
class CSendToPhoneDlg : public QDialog {
    Q_OBJECT
public:
    CSendToPhoneDlg(std::vector<ServedPackage> packages, QWidget* parent = nullptr);
    ~CSendToPhoneDlg() override;

    // Starts serving on the chosen address and port; false (the reason in the
    // log and a message) when it cannot listen.
    bool StartServing();
    void StopServing();
    bool IsServing() const { return m_server != nullptr; }

    // Modules drawn this many pixels wide at least, so that a phone's camera
    // reads the code off the screen.
    static constexpr int kModulePixels = 5;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowPackage();
    void AppendLog(const QString& line);

    std::vector<ServedPackage> m_packages;
    std::unique_ptr<CPackageServer> m_server;
    QComboBox* m_pAddress;
    QSpinBox* m_pPort;
    QPushButton* m_pStart;
    QComboBox* m_pPackage;
    QLabel* m_pDescriptorCode;
    QLabel* m_pDescriptorUrl;
    QLabel* m_pArchiveCode;
    QLabel* m_pArchiveUrl;
    QPlainTextEdit* m_pLog;
};
