#include "view/core/texture_request.h"

#include "files/game_sprite_image.h"

std::uint32_t TextureRequest::texture() const
{
    return picture_ ? picture_->getHardwareId() : sprite_->getHardwareId(cx_, cy_, outfit_);
}
