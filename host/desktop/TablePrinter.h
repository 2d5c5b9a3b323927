#pragma once
// Writes a card table as text for the desktop host: the foundations, the stock and waste, then
// the seven tableau columns top to bottom. Hidden cards show as "##", undrawn identities as "??".
#include <string>

class CardData;
class HintData;
class TableData;

namespace host {

std::string cardText(const CardData* card);
std::string tableText(const TableData* table);
std::string hintText(const HintData* hint);

} // namespace host
