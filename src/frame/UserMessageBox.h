#pragma once

#include "Messages.h"

#include <memory>

class QMessageBox;
class QWidget;

// The window's box for a user message. It never grows taller than the
// screen: a message's list goes into the box's details area (scrollable,
// shown on request), and so does a text too long for the box, whose first
// lines then stay in sight. A message about a folder gets "打开文件夹",
// which opens the folder in the desktop's file manager (or says, naming the
// folder, that there is none) and leaves the box open.
std::unique_ptr<QMessageBox> NewUserMessageBox(const UserMessage& message, QWidget* parent);
