#pragma once

#include <QIcon>

namespace navelo::kit {

// Small pictures of the kit's buttons, drawn so that they need no files.
QIcon addIcon();    // green plus: add a row to a lookup table
QIcon clearIcon();  // red cross: empty a column
QIcon cameraIcon(); // take a photo

} // namespace navelo::kit
