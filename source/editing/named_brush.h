#pragma once
// A brush that materials.xml defines: it keeps the name it was registered
// under and a look id read from its element.
#include "editing/brush.h"

#include <cstdint>
#include <string>

class NamedBrush : public Brush {
public:
    std::string getName() const override { return name_; }
    void setName(const std::string& name) override { name_ = name; }
    int getLookId() const override { return lookId_; }

protected:
    // "lookid", then "server_lookid" (the client id of that item type), so
    // the latter wins when both are given.
    void readLookId(xmlNode* element);

private:
    std::string name_;
    uint16_t lookId_ = 0;
};
