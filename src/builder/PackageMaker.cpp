#include "PackageMaker.h"

bool MakePackage(const CBookState&, const CTitleSource&) { return false; }
