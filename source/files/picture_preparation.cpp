#include "files/picture_preparation.h"

#include "model/work_on_cores.h"

#include <algorithm>

void preparePicturesOnCores(std::vector<GameSprite::NormalImage*> pictures)
{
    // Each picture once: a worker writes only the pictures it prepares.
    std::erase_if(pictures, [](const GameSprite::NormalImage* picture) {
        return picture->isLoaded() || picture->hasPreparedPixels();
    });
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    // A few pictures a task, each a read of the file at most: a frame
    // that makes a texture or two keeps them on the calling thread.
    constexpr std::size_t picturesPerTask = 8;
    const std::size_t tasks = (pictures.size() + picturesPerTask - 1) / picturesPerTask;
    forEachTaskOnCores(tasks, [&](std::size_t task) {
        const std::size_t end = std::min(pictures.size(), (task + 1) * picturesPerTask);
        for (std::size_t i = task * picturesPerTask; i < end; ++i) {
            pictures[i]->preparePixels();
        }
    });
}
