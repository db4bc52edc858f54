#pragma once
// Materials that several brush tests share, as text of a materials file.

// Border set 1: n 201, e 202, s 203, w 204, cnw 205, cne 206, csw 207,
// cse 208, dnw 209, dne 210, dse 211, dsw 212.
extern const char* const fullBorderSet;
// The "counter" table: north 300, south 301, east 302, west 303,
// horizontal 304, vertical 305, alone 306.
extern const char* const counterTable;
// Grass 10, and sand 11 that borders every neighbour with set 1.
extern const char* const grassAndSand;
