#pragma once

#include <QCoreApplication>
#include <QString>

// The framework's document: a title for the caption and the new/serialize
// hooks. Vellix keeps no book data in it.
class CDocument {
public:
    CDocument() = default;
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    virtual bool OnNewDocument() { return true; }
    virtual void Serialize(bool bStoring) = 0;

    const QString& GetTitle() const { return m_strTitle; }
    // The framework's name for a document that was never saved.
    static QString UntitledName() { return QCoreApplication::translate("Document", "无标题"); }
    void SetTitle(const QString& title) { m_strTitle = title; }

private:
    QString m_strTitle;
};
