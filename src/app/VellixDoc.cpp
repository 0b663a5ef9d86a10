#include "app/VellixDoc.h"

void CVellixDoc::Serialize(bool bStoring) {
    if (bStoring) {
        // Nothing of the book is stored in a document.
    } else {
        // Nor read from one.
    }
}
