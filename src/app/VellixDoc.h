#pragma once

#include "app/Document.h"

// The document the single-document framework needs. It holds nothing: the
// book lives in the application's book state and the chapter files.
class CVellixDoc : public CDocument {
public:
    CVellixDoc() = default;
    ~CVellixDoc() override = default;

    bool OnNewDocument() override { return CDocument::OnNewDocument(); }
    void Serialize(bool bStoring) override;
};
