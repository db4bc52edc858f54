/*
 * Answers the shape question with a single array access, one ready entry for each of the 256
 * masks. The rows hold eight masks each, so the low three bits choose the column and the rest the
 * row. Slots that an entry does not fill are zero through aggregate initialization, and that zero
 * is the end mark callers stop at. The border pass puts each piece at the bottom of the stack, so
 * the last piece named in an entry lies lowest: in {S, N} the north piece is under the south one.
 */
#include "editing/ground_border_table.h"

#include "editing/border_edge.h"

namespace {

using namespace BorderEdgeName;

// Which pieces a mask gets follows a simple rule (two sides meeting at a
// corner give the diagonal, other sides their side piece, a corner its
// corner piece only when neither of its sides is set); the order inside an
// entry decides which piece lies lowest and is kept as maps were made with.
constexpr std::array<BorderPieces, 256> pieces = {{
    {{0}}, {{CNW}}, {{N}}, {{N}}, {{CNE}}, {{CNW, CNE}}, {{N}}, {{N}},
    {{W}}, {{W}}, {{DNW}}, {{DNW}}, {{W, CNE}}, {{W, CNE}}, {{DNW}}, {{DNW}},
    {{E}}, {{CNW, E}}, {{DNE}}, {{DNE}}, {{E}}, {{CNW, E}}, {{DNE}}, {{DNE}},
    {{W, E}}, {{W, E}}, {{N, W, E}}, {{N, W, E}}, {{E, W}}, {{E, W}}, {{N, E, W}}, {{N, E, W}},
    {{CSW}}, {{CSW, CNW}}, {{CSW, N}}, {{CSW, N}}, {{CSW, CNE}}, {{CSW, CNE, CNW}}, {{CSW, N}}, {{CSW, N}},
    {{W}}, {{W}}, {{DNW}}, {{DNW}}, {{W, CNE}}, {{W, CNE}}, {{DNW}}, {{DNW}},
    {{CSW, E}}, {{CSW, E, CNW}}, {{CSW, DNE}}, {{CSW, DNE}}, {{CSW, E}}, {{CSW, E, CNW}}, {{CSW, DNE}}, {{CSW, DNE}},
    {{W, E}}, {{W, E}}, {{W, E, N}}, {{W, E, N}}, {{W, E}}, {{W, E}}, {{W, E, N}}, {{W, E, N}},
    {{S}}, {{S, CNW}}, {{S, N}}, {{S, N}}, {{S, CNE}}, {{S, CNE, CNW}}, {{S, N}}, {{S, N}},
    {{DSW}}, {{DSW}}, {{S, N, W}}, {{S, N, W}}, {{DSW, CNE}}, {{DSW, CNE}}, {{S, N, W}}, {{S, N, W}},
    {{DSE}}, {{DSE, CNW}}, {{S, N, E}}, {{S, N, E}}, {{DSE}}, {{DSE, CNW}}, {{S, N, E}}, {{S, N, E}},
    {{S, W, E}}, {{S, W, E}}, {{S, W, E, N}}, {{S, W, E, N}}, {{S, W, E}}, {{S, W, E}}, {{S, W, E, N}}, {{S, W, E, N}},
    {{S}}, {{S, CNW}}, {{S, N}}, {{S, N}}, {{S, CNE}}, {{S, CNW, CNE}}, {{S, N}}, {{S, N}},
    {{DSW}}, {{DSW}}, {{S, W, N}}, {{S, W, N}}, {{DSW, CNE}}, {{DSW, CNE}}, {{S, W, N}}, {{S, W, N}},
    {{DSE}}, {{DSE, CNW}}, {{S, E, N}}, {{S, E, N}}, {{DSE}}, {{DSE, CNW}}, {{S, E, N}}, {{S, E, N}},
    {{S, E, W}}, {{S, E, W}}, {{S, E, N, W}}, {{S, E, N, W}}, {{S, E, W}}, {{S, E, W}}, {{S, E, N, W}}, {{S, E, N, W}},
    {{CSE}}, {{CNW, CSE}}, {{N, CSE}}, {{N, CSE}}, {{CNE, CSE}}, {{CNE, CNW, CSE}}, {{N, CSE}}, {{N, CSE}},
    {{W, CSE}}, {{W, CSE}}, {{DNW, CSE}}, {{DNW, CSE}}, {{W, CNE, CSE}}, {{W, CNE, CSE}}, {{DNW, CSE}}, {{DNW, CSE}},
    {{E}}, {{E, CNW}}, {{DNE}}, {{DNE}}, {{E}}, {{E, CNW}}, {{DNE}}, {{DNE}},
    {{E, W}}, {{E, W}}, {{N, E, W}}, {{E, W, N}}, {{E, W}}, {{E, W}}, {{N, E, W}}, {{N, E, W}},
    {{CSW, CSE}}, {{CSW, CNW, CSE}}, {{CSW, N, CSE}}, {{CSW, N, CSE}}, {{CSW, CNE, CSE}}, {{CSW, CNE, CNW, CSE}}, {{CSW, N, CSE}}, {{CSW, N, CSE}},
    {{W, CSE}}, {{W, CSE}}, {{DNW, CSE}}, {{DNW, CSE}}, {{W, CNE, CSE}}, {{W, CNE, CSE}}, {{DNW, CSE}}, {{DNW, CSE}},
    {{CSW, E}}, {{CSW, E, CNW}}, {{CSW, DNE}}, {{CSW, DNE}}, {{CSW, E}}, {{CSW, E, CNW}}, {{CSW, DNE}}, {{CSW, DNE}},
    {{W, E}}, {{W, E}}, {{W, E, N}}, {{W, E, N}}, {{W, E}}, {{W, E}}, {{W, E, N}}, {{W, E, N}},
    {{S}}, {{S, CNW}}, {{S, N}}, {{S, N}}, {{S, CNE}}, {{S, CNE, CNW}}, {{S, N}}, {{S, N}},
    {{DSW}}, {{DSW}}, {{S, N, W}}, {{S, N, W}}, {{DSW, CNE}}, {{DSW, CNE}}, {{S, N, W}}, {{S, N, W}},
    {{DSE}}, {{DSE, CNW}}, {{S, N, E}}, {{S, N, E}}, {{DSE}}, {{DSE, CNW}}, {{S, N, E}}, {{S, N, E}},
    {{S, W, E}}, {{S, W, E}}, {{S, W, E, N}}, {{S, W, E, N}}, {{S, W, E}}, {{S, W, E}}, {{S, W, E, N}}, {{S, W, E, N}},
    {{S}}, {{S, CNW}}, {{S, N}}, {{S, N}}, {{S, CNE}}, {{S, CNW, CNE}}, {{S, N}}, {{S, N}},
    {{DSW}}, {{DSW}}, {{S, W, N}}, {{S, W, N}}, {{DSW, CNE}}, {{DSW, CNE}}, {{S, W, N}}, {{S, W, N}},
    {{DSE}}, {{DSE, CNW}}, {{S, E, N}}, {{S, E, N}}, {{DSE}}, {{DSE, CNW}}, {{S, E, N}}, {{S, E, N}},
    {{S, E, W}}, {{S, E, W}}, {{S, E, N, W}}, {{S, E, N, W}}, {{S, E, W}}, {{S, E, W}}, {{S, E, N, W}}, {{S, E, N, W}},
}};

} // namespace

// Some masks traced through the table: north and west, 0x0A, give the north-west diagonal alone;
// north, west and east, 0x1A, give three side pieces, because a diagonal stands only where exactly
// two adjoining sides are set. Mask 0x2D, with west and the corners north-west, north-east and
// south-west, gives the west side and the north-east corner, as the two western corners are
// covered by the side.
const BorderPieces& groundBorderPieces(uint8_t mask)
{
    // An 8-bit index cannot leave the 256 entries, so no range check is needed. The reference
    // points into a constant table and stays valid.
    return pieces[mask];
}
