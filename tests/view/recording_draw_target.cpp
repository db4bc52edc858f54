/*
 * Appends each drawing call to a list in the order it arrives, so that a test can compare a whole
 * frame with expected values. Picture calls also store their image in a second list, which keeps
 * the nth picture call and the nth image together. Both lists start afresh with beginFrame, so it
 * has to come before the frame's drawing and results must be read before the next one.
 */
#include "recording_draw_target.h"

std::ostream& operator<<(std::ostream& out, const DrawCall& call)
{
    const Rgba& c = call.colour;
    switch (call.kind) {
    case DrawCall::Kind::Textured:
        out << "texture " << call.texture << " at " << call.x << "," << call.y;
        break;
    case DrawCall::Kind::Flat:
        out << "flat " << call.x << "," << call.y << " " << call.width << "x" << call.height;
        break;
    case DrawCall::Kind::Picture:
        out << "picture " << call.x << "," << call.y << " " << call.width << "x" << call.height;
        break;
    case DrawCall::Kind::Line:
        out << "line " << call.x << "," << call.y << " to " << call.x2 << "," << call.y2 << (call.stippled ? " stippled" : "");
        break;
    }
    // The casts make the channels print as numbers; byte-sized values would come out as
    // characters.
    return out << " (" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha) << ")";
}

void RecordingDrawTarget::beginFrame(int width, int height, double zoom)
{
    // Only the lists are emptied: keptVersions and framesEnded carry on, so versions can be
    // compared between frames.
    calls.clear();
    pictures.clear();
    frameWidth = width;
    frameHeight = height;
    frameZoom = zoom;
}

void RecordingDrawTarget::texturedSquare(std::uint32_t texture, int x, int y, Rgba colour)
{
    DrawCall call;
    call.kind = DrawCall::Kind::Textured;
    call.texture = texture;
    call.x = x;
    call.y = y;
    call.colour = colour;
    calls.push_back(call);
}

void RecordingDrawTarget::colourPicture(int x, int y, const PixelImage& image)
{
    DrawCall call;
    call.kind = DrawCall::Kind::Picture;
    call.x = x;
    call.y = y;
    // One image pixel stands for one tile, so this size is in tiles.
    call.width = image.width();
    call.height = image.height();
    calls.push_back(call);
    pictures.push_back(image);
}

void RecordingDrawTarget::keptColourPicture(int x, int y, const PixelImage& image, std::uint64_t key,
                                            std::uint64_t version)
{
    keptVersions[key] = version;
    // Recording it as an ordinary picture too lets kept and unkept drawing be compared in the same
    // way.
    colourPicture(x, y, image);
}

void RecordingDrawTarget::flatRectangle(int x, int y, int width, int height, Rgba colour)
{
    DrawCall call;
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
    call.colour = colour;
    calls.push_back(call);
}

void RecordingDrawTarget::line(int x1, int y1, int x2, int y2, Rgba colour, bool stippled)
{
    DrawCall call;
    call.kind = DrawCall::Kind::Line;
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
    // The default of 32 would otherwise count when two calls are compared, as equality covers all
    // members.
    call.width = call.height = 0;
    call.colour = colour;
    call.stippled = stippled;
    calls.push_back(call);
}
