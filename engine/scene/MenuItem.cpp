/*
 * Keeps the enabled and selected state of menu buttons, runs their callbacks, and dresses that
 * state in three ways. The variants override the state changes to switch images, recolour a label
 * or pass the state on to a shown sub-item. Images and labels are held by the child list with
 * plain pointers beside it, so the removal overrides clear those pointers together with the child.
 * The variants take their size from their content, because the hit rectangle is the item's
 * bounding box.
 */
#include "engine/scene/MenuItem.h"

#include "engine/base/Log.h"
#include "engine/media/LabelProtocol.h"

namespace engine {

namespace {
constexpr int kNormalImageZ = 0;
constexpr int kSelectedImageZ = 1;
constexpr int kDisabledImageZ = 2;

// Images and labels sit in the item's box from its lower-left corner.
void placeInItem(Node* content) {
    content->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    content->setPosition(Vec2::ZERO);
}

// An image keeps the position it was given: a pressed copy scaled down is moved by half the
// size difference beforehand, so that it stays centred on the normal image.
void anchorInItem(Node* image) {
    image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
}
} // namespace

// --- MenuItem --------------------------------------------------------------------------------

MenuItem* MenuItem::create() {
    return create(nullptr);
}

MenuItem* MenuItem::create(const Callback& callback) {
    return engine::createInitialized<MenuItem>([&](MenuItem* item) {
        return item->initWithCallback(callback);
    });
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    // Menu alignment places items by their centre, which needs this anchor.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_callback = callback;
    m_enabled = true;
    m_selected = false;
    return true;
}

void MenuItem::activate() {
    // A disabled item, or one without a callback, does nothing.
    if (!m_enabled || !m_callback) return;
    // The callback may remove the item or replace the scene.
    retain();
    // Works on a copy: the callback may call setCallback() on this item, which would replace the
    // function while it runs.
    Callback callback = m_callback;
    callback(this);
    release();
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

// The box follows the item's position and scale, so a moved or enlarged button is hit where it is
// drawn.
Rect MenuItem::rect() const {
    return getBoundingBox();
}

// --- MenuItemSprite --------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, const Callback& callback) {
    return create(normalImage, selectedImage, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const Callback& callback) {
    return engine::createInitialized<MenuItemSprite>([&](MenuItemSprite* item) {
        return item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback);
    });
}

bool MenuItemSprite::initWithNormalImage(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                         const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    // Lets a tint or fade of the item reach its images.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

// Common path of the three image setters; member refers to one of this item's own pointers. A null
// image just takes the old one out.
void MenuItemSprite::replaceImage(Node*& member, Node* image, int zOrder) {
    if (member == image) return;
    // Checked before the old image is removed, so a refused image leaves the item as it was.
    if (image && image->getParent()) {
        log("MenuItemSprite: an image that already has a parent ignored");
        return;
    }
    // The removeChild() override sets this same member to null, so the new image must be stored
    // after the call, not before.
    if (member) removeChild(member, true);
    member = image;
    if (image) {
        addChild(image, zOrder);
        anchorInItem(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normalImage, image, kNormalImageZ);
    // Without a normal image the last size stays.
    if (m_normalImage) setContentSize(m_normalImage->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image, kSelectedImageZ);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabledImage, image, kDisabledImageZ);
}

// Exactly one image is picked. A disabled item without a disabled image shows the normal one, even
// if it is still marked as selected; the selected image needs the item to be enabled.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normalImage;
    if (!m_enabled && m_disabledImage) shown = m_disabledImage;
    else if (m_enabled && m_selected && m_selectedImage) shown = m_selectedImage;
    for (Node* image : {m_normalImage, m_selectedImage, m_disabledImage})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    // The base sets the flag that the choice of image reads, so it goes first.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::removeChild(Node* child, bool cleanup) {
    // The members only point into the child list: none may outlive its entry there.
    for (Node** member : {&m_normalImage, &m_selectedImage, &m_disabledImage})
        if (child && *member == child) *member = nullptr;
    MenuItem::removeChild(child, cleanup);
}

void MenuItemSprite::removeAllChildrenWithCleanup(bool cleanup) {
    // Cleared before the children go, so that no pointer to a released image is left.
    m_normalImage = m_selectedImage = m_disabledImage = nullptr;
    MenuItem::removeAllChildrenWithCleanup(cleanup);
}

// --- MenuItemLabel ---------------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
    return engine::createInitialized<MenuItemLabel>([&](MenuItemLabel* item) {
        return item->initWithLabel(label, callback);
    });
}

bool MenuItemLabel::initWithLabel(Node* label, const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == m_label) return;
    // Refused before the present label is touched, so the item keeps its old text node.
    if (label && label->getParent()) {
        log("MenuItemLabel: a label that already has a parent ignored");
        return;
    }
    // The removeChild() override clears m_label, so the new label is stored only afterwards.
    if (m_label) removeChild(m_label, true);
    m_label = label;
    if (m_label) {
        addChild(m_label);
        placeInItem(m_label);
        // The label's own colour is saved before the grey goes on; a label set while the item is
        // disabled gets it back when the item is enabled.
        m_colorBackup = m_label->getColor();
        if (!m_enabled) m_label->setColor(m_disabledColor);
    }
    syncSizeWithLabel();
}

void MenuItemLabel::setString(const std::string& text) {
    // The cast of a null pointer gives null, so an item without any label also ends in the log
    // line.
    auto* protocol = dynamic_cast<LabelProtocol*>(m_label);
    if (!protocol) {
        log("MenuItemLabel: setString on a label without text ignored");
        return;
    }
    protocol->setString(text);
    syncSizeWithLabel();
}

std::string MenuItemLabel::getString() const {
    auto* protocol = dynamic_cast<const LabelProtocol*>(m_label);
    return protocol ? protocol->getString() : std::string();
}

void MenuItemLabel::syncSizeWithLabel() {
    // Runs on each visit and hit test, so an unchanged size is left alone. Without a label the
    // last size stays.
    if (m_label && m_label->getContentSize() != m_contentSize) setContentSize(m_label->getContentSize());
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Only a real change swaps colours. Disabling twice would otherwise save the disabled colour
    // as the backup, and enabling could not bring the original back.
    if (enabled != m_enabled && m_label) {
        if (!enabled) {
            m_colorBackup = m_label->getColor();
            m_label->setColor(m_disabledColor);
        } else {
            m_label->setColor(m_colorBackup);
        }
    }
    // Stored last, because the test above compares with the old value.
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // Text changed directly on the label is caught here, before the item is drawn with its old
    // size.
    syncSizeWithLabel();
    MenuItem::visit(renderer, parentTransform, parentFlags);
}

Rect MenuItemLabel::rect() const {
    // A touch may arrive after the text has changed but before the next visit, so the hit test
    // brings the size up to date itself.
    const_cast<MenuItemLabel*>(this)->syncSizeWithLabel();
    return MenuItem::rect();
}

void MenuItemLabel::removeChild(Node* child, bool cleanup) {
    // Forgotten before the removal, which may release the label.
    if (child && child == m_label) m_label = nullptr;
    MenuItem::removeChild(child, cleanup);
}

void MenuItemLabel::removeAllChildrenWithCleanup(bool cleanup) {
    m_label = nullptr;
    MenuItem::removeAllChildrenWithCleanup(cleanup);
}

// --- MenuItemToggle --------------------------------------------------------------------------

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback, std::initializer_list<MenuItem*> items) {
    Vector<MenuItem*> list;
    for (MenuItem* item : items) list.pushBack(item);
    return createWithCallback(callback, list);
}

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback, const Vector<MenuItem*>& items) {
    return engine::createInitialized<MenuItemToggle>([&](MenuItemToggle* item) {
        return item->initWithCallback(callback, items);
    });
}

bool MenuItemToggle::initWithCallback(const Callback& callback, const Vector<MenuItem*>& items) {
    if (!MenuItem::initWithCallback(callback)) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Only the shown sub-item is a child; the others are kept in this list alone.
    m_subItems = items;
    // The index is 0 from the start, so this flag must be false for the first setSelectedIndex(0)
    // to take effect.
    m_hasSelection = false;
    if (!m_subItems.empty()) setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    m_subItems.pushBack(item);
    // The first sub-item added to an empty toggle is shown at once.
    if (!m_hasSelection) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    // Gives null before the first selection, so callers have to test the result.
    return m_hasSelection && m_selectedIndex < m_subItems.size() ? m_subItems.at(m_selectedIndex) : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= m_subItems.size()) {
        log("MenuItemToggle: index %u out of range ignored", index);
        return;
    }
    // The index alone cannot tell "first item shown" from "nothing shown yet", hence the flag.
    if (m_hasSelection && index == m_selectedIndex) return;
    // The shown sub-item leaves without clean-up: it keeps its actions for when it returns.
    if (MenuItem* current = getSelectedItem()) removeChild(current, false);
    m_selectedIndex = index;
    m_hasSelection = true;
    MenuItem* item = m_subItems.at(index);
    // A sub-item still attached to some parent is detached before it is added here, again without
    // clean-up so that its actions survive.
    if (item->getParent()) item->removeFromParentAndCleanup(false);
    addChild(item);
    placeInItem(item);
    // The hit area follows the sub-item now shown.
    setContentSize(item->getContentSize());
}

// Moves on before calling back, so the callback reads the new index. With three sub-items, index 2
// goes to (2 + 1) % 3 = 0; a single one stays at 0 and the callback still runs. The move happens
// even when no callback is set.
void MenuItemToggle::activate() {
    // The empty test also guards the remainder below against division by zero.
    if (!m_enabled || m_subItems.empty()) return;
    setSelectedIndex(static_cast<unsigned int>((m_selectedIndex + 1) % m_subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

// The menu unselects an item before activating it, so this reaches the sub-item that was pressed,
// not the one shown next.
void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are set as well, so that each has the right look when its turn comes.
    for (MenuItem* item : m_subItems) item->setEnabled(enabled);
}

// Hidden sub-items were removed without clean-up and are no longer children, so the base call does
// not reach them. They are cleaned up here, and the parent test keeps the shown one from being
// done twice.
void MenuItemToggle::cleanup() {
    MenuItem::cleanup();
    for (MenuItem* item : m_subItems)
        if (item->getParent() != this) item->cleanup();
}

} // namespace engine
