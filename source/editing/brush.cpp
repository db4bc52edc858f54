#include "editing/brush.h"

namespace {

uint32_t lastBrushId = 0;

} // namespace

Brush::Brush() : id_(++lastBrushId) {}

bool Brush::load(xmlNode*, std::vector<std::string>&)
{
    return true;
}

void Brush::setName(const std::string&) {}
