#pragma once
// Storage for the small objects the rules make and drop by the thousand (cards for the hint
// search's copies, hints): a freed block waits on its thread's list for the next object of the
// same class instead of going back to the heap. Sanitizer builds use the heap directly, so that
// use-after-free is still caught.
#include <cstddef>
#include <new>

template <typename T>
class RecycledStorage {
public:
    static void* take(size_t size) {
#if !defined(__SANITIZE_ADDRESS__)
        if (size == sizeof(T)) {
            FreeList& list = freeList();
            if (list.head) {
                Block* block = list.head;
                list.head = block->next;
                return block;
            }
            return ::operator new(blockSize());
        }
#endif
        return ::operator new(size);
    }

    static void give(void* pointer, size_t size) {
        if (!pointer) return;
#if !defined(__SANITIZE_ADDRESS__)
        if (size == sizeof(T)) {
            FreeList& list = freeList();
            Block* block = static_cast<Block*>(pointer);
            block->next = list.head;
            list.head = block;
            return;
        }
#endif
        ::operator delete(pointer);
    }

private:
    struct Block {
        Block* next;
    };
    struct FreeList {
        Block* head = nullptr;
        ~FreeList() {
            while (head) {
                Block* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    };
    static constexpr size_t blockSize() { return sizeof(T) < sizeof(Block) ? sizeof(Block) : sizeof(T); }
    static FreeList& freeList() {
        static thread_local FreeList list;
        return list;
    }
};

// Declares a class's operator new and delete on its recycled storage.
#define RULES_RECYCLED_STORAGE(Class)                                                         \
    static void* operator new(size_t size) { return RecycledStorage<Class>::take(size); }    \
    static void* operator new(size_t size, const std::nothrow_t&) noexcept {                  \
        return RecycledStorage<Class>::take(size);                                            \
    }                                                                                         \
    static void operator delete(void* pointer, size_t size) { RecycledStorage<Class>::give(pointer, size); }
