#pragma once
// Plays one hint the way the table view would: a hint onto the stock is a click on the stock's
// top card, any other a drag begun on its first card and dropped on its target. For the tools
// that play games without a screen: the desktop host, the tests and the benchmarks.
class HintData;
class TableData;

void playHint(TableData* table, const HintData* hint);
