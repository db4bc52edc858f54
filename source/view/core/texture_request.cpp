/*
 * Gathers the pictures of the first count lists into one batch, which needs count to be at most
 * lists.size(); outfit requests carry no picture and are skipped.
 */
#include "view/core/texture_request.h"

#include "files/picture_preparation.h"

void preparePictures(const std::vector<std::vector<TextureRequest>>& lists, std::size_t count)
{
    std::vector<GameSprite::NormalImage*> pictures;
    for (std::size_t list = 0; list < count; ++list) {
        for (const TextureRequest& request : lists[list]) {
            if (GameSprite::NormalImage* picture = request.picture()) {
                pictures.push_back(picture);
            }
        }
    }
    preparePicturesOnCores(std::move(pictures));
}
