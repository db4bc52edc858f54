/*
 * Defines a border set, a table brush and a pair of ground brushes as XML text; the sand brush
 * refers to border 1, which fullBorderSet defines.
 */
#include "test_materials.h"

// Each edge has an id of its own, so a tile's ids tell which edge was chosen.
const char* const fullBorderSet = R"(
  <border id="1">
    <borderitem edge="n" item="201"/><borderitem edge="e" item="202"/><borderitem edge="s" item="203"/>
    <borderitem edge="w" item="204"/><borderitem edge="cnw" item="205"/><borderitem edge="cne" item="206"/>
    <borderitem edge="csw" item="207"/><borderitem edge="cse" item="208"/><borderitem edge="dnw" item="209"/>
    <borderitem edge="dne" item="210"/><borderitem edge="dse" item="211"/><borderitem edge="dsw" item="212"/>
  </border>)";

// One item per alignment leaves nothing to chance when a piece is picked.
const char* const counterTable = R"(
  <brush name="counter" type="table">
    <table align="north"><item id="300" chance="1"/></table>
    <table align="south"><item id="301" chance="1"/></table>
    <table align="east"><item id="302" chance="1"/></table>
    <table align="west"><item id="303" chance="1"/></table>
    <table align="horizontal"><item id="304" chance="1"/></table>
    <table align="vertical"><item id="305" chance="1"/></table>
    <table align="alone"><item id="306" chance="1"/></table>
  </brush>)";

// Sand has the higher z-order, 2 against 1.
const char* const grassAndSand = R"(
  <brush name="grass" type="ground" z-order="1"><item id="10" chance="1"/></brush>
  <brush name="sand" type="ground" z-order="2"><item id="11" chance="1"/><border align="outer" id="1"/></brush>)";
