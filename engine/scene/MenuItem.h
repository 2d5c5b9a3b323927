#pragma once
// Buttons of a menu. An item is selected while a finger holds it, activated on release inside,
// and calls its callback with itself as the sender. The sprite item shows one of three images
// (any node), the label item shows a text node, the toggle item cycles through sub-items.
#include <functional>
#include <initializer_list>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);
    bool init() override { return initWithCallback(nullptr); }
    bool initWithCallback(const Callback& callback);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    void setCallback(const Callback& callback) { m_callback = callback; }
    // The item's rectangle in its parent's space, for the menu's hit test.
    virtual Rect rect() const;

protected:
    bool m_enabled = true;
    bool m_selected = false;
    Callback m_callback;
};

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                  const Callback& callback = nullptr);
    bool initWithNormalImage(Node* normalImage, Node* selectedImage, Node* disabledImage, const Callback& callback);

    // Each image becomes a child; the content size follows the normal image.
    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normalImage; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // An image taken out from outside is forgotten with it.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    // Shows the image for the state; a missing selected or disabled image falls back to normal.
    void updateImagesVisibility();
    void replaceImage(Node*& member, Node* image, int zOrder);

    // Children of the item; the child list holds them.
    Node* m_normalImage = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabledImage = nullptr;
};

// A text node as a button: greyed out while disabled.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, const Callback& callback = nullptr);
    bool initWithLabel(Node* label, const Callback& callback);

    virtual void setLabel(Node* label);
    Node* getLabel() const { return m_label; }
    // Sets the text of a label that speaks the label protocol; the item's size follows. A label
    // without the protocol keeps its text (and a log line says so).
    void setString(const std::string& text);
    // The label's text, or "" when it has none.
    std::string getString() const;
    void setDisabledColor(const Color3B& color) { m_disabledColor = color; }
    const Color3B& getDisabledColor() const { return m_disabledColor; }
    void setEnabled(bool enabled) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    Rect rect() const override;
    // A label taken out from outside is forgotten with it.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    // The label's text may change after the item was made: its size follows.
    void syncSizeWithLabel();

    Node* m_label = nullptr; // a child
    Color3B m_colorBackup;
    static constexpr Color3B kDefaultDisabledColor{126, 126, 126};
    Color3B m_disabledColor = kDefaultDisabledColor;
};

// Shows one of its sub-items; activating it moves to the next one, then calls back.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(const Callback& callback, std::initializer_list<MenuItem*> items);
    static MenuItemToggle* createWithCallback(const Callback& callback, const Vector<MenuItem*>& items);
    using MenuItem::initWithCallback;
    bool initWithCallback(const Callback& callback, const Vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const Vector<MenuItem*>& getSubItems() const { return m_subItems; }
    // An index out of range is ignored.
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return m_selectedIndex; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void cleanup() override;

protected:
    Vector<MenuItem*> m_subItems;
    unsigned int m_selectedIndex = 0;
    bool m_hasSelection = false;
};

} // namespace engine
