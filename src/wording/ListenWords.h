#pragma once

#include "ListenText.h"

#include <QString>

// A refused listening address in words; kept apart from ServeWording so that
// vellix-make checks --serve without Qt Network.
namespace listenwords {

QString Fault(const listentext::Fault& fault);

} // namespace listenwords
