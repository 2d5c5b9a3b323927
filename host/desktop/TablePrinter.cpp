/*
 * Renders cards, whole tables and hints as short strings for the console. Each visible card takes
 * two characters, a rank and a suit number, and the placeholders are just as wide, so tableau
 * columns line up. The functions only read the table and build new strings.
 */
#include "host/desktop/TablePrinter.h"

#include <algorithm>
#include <sstream>

#include "game/rules/TableData.h"

namespace host {

namespace {

// Indexed by card number: 1 is the ace, 10 is T and 13 is K, so a number above 13 would read past
// the end.
const char* const kRankText[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"};
const char* const kPileText[] = {"none", "tableau", "stock", "foundation"};
constexpr size_t kWasteCardsShown = 3;

// The heap type covers two piles, told apart by column. Other types are range-checked before
// indexing the names, and their column is printed as stored, counting from whatever base the hint
// uses.
std::string pileName(CardType type, int column) {
    if (type == kCardTypeHeap) return column == kHeapColumnLeft ? "waste" : "stock";
    if (type < kCardTypeNone || type > kCardTypeCollect) return "?";
    return std::string(kPileText[type]) + " " + std::to_string(column);
}

std::string faceText(const CardData* card) {
    // Tested before the blank check in cardText, so a face-down card shows "##" even if its
    // identity is not drawn. The card must not be null here.
    if (!card->getIsForward()) return "##";
    return cardText(card);
}

} // namespace

// Rank then suit number; suits 1 and 3 share a colour, 2 and 4 the other.
std::string cardText(const CardData* card) {
    if (!card) return "--";
    if (card->isBlank()) return "??";
    // Number 12 with shape 3 prints as "Q3".
    return std::string(kRankText[card->getNum()]) + std::to_string(card->getShape());
}

std::string tableText(const TableData* table) {
    std::ostringstream out;
    out << "foundations:";
    for (const CollectColumnData* f : table->getCollect()->getCollectColumns()) {
        out << " [" << (f->isEmpty() ? std::string("  ") : cardText(f->getTopCard())) << "]";
    }
    const HeapData* heap = table->getHeap();
    out << "   stock: " << heap->getHeapRight()->getCount() << " cards   waste:";
    const CardList& waste = heap->getHeapLeft()->getCardList();
    if (waste.empty()) out << " (empty)";
    // Shows the end of the waste list: with 5 cards it starts at index 2. The size test keeps the
    // unsigned subtraction from wrapping.
    size_t first = waste.size() > kWasteCardsShown ? waste.size() - kWasteCardsShown : 0;
    for (size_t i = first; i < waste.size(); ++i) out << " " << cardText(waste[i]);
    out << "\n";

    // The longest column sets the row count; shorter ones are padded with two spaces to hold their
    // place.
    size_t rows = 0;
    for (const QueueColumnData* column : table->getQueue()->getQueueColumns()) rows = std::max(rows, column->getCardList().size());
    for (size_t row = 0; row < rows; ++row) {
        for (const QueueColumnData* column : table->getQueue()->getQueueColumns()) {
            const CardList& cards = column->getCardList();
            out << "  " << (row < cards.size() ? faceText(cards[row]) : std::string("  "));
        }
        out << "\n";
    }
    out << "pool: " << table->getPool()->getCount() << " identities not drawn yet\n";
    return out.str();
}

std::string hintText(const HintData* hint) {
    std::ostringstream out;
    const CardList& cards = hint->getCards();
    out << (cards.empty() ? std::string("--") : cardText(cards[0]));
    // Counts the cards that move along with the first, so a run of three prints " +2".
    if (cards.size() > 1) out << " +" << cards.size() - 1;
    out << "  " << pileName(hint->getPreCardType(), hint->getPreCardColumn()) << " -> "
        << pileName(hint->getLateCardType(), hint->getLateCardColumn());
    return out.str();
}

} // namespace host
