#pragma once
// Storage for the small objects the rules make and drop by the thousand (cards for the hint
// search's copies, hints, move records): a freed block waits on its thread's list for the next object of the
// same class instead of going back to the heap. Sanitizer builds use the heap directly, so that
// use-after-free is still caught.
#include <cstddef>
#include <new>

template <typename T>
class RecycledStorage {
public:
    // Null only when the heap itself is exhausted.
    static void* take(size_t size) noexcept {
#if !defined(__SANITIZE_ADDRESS__)
        if (size == sizeof(T) && !t_closed) {
            keeper();
            if (t_head) {
                Block* block = t_head;
                t_head = block->next;
                return block;
            }
            return ::operator new(blockSize(), std::nothrow);
        }
#endif
        return ::operator new(size, std::nothrow);
    }

    static void give(void* pointer, size_t size) {
        if (!pointer) return;
#if defined(__SANITIZE_ADDRESS__)
        static_cast<void>(size);
#else
        // Once the thread's list is gone (objects released while the thread ends), blocks go
        // straight back to the heap.
        if (size == sizeof(T) && !t_closed) {
            Block* block = static_cast<Block*>(pointer);
            block->next = t_head;
            t_head = block;
            return;
        }
#endif
        ::operator delete(pointer);
    }

private:
    struct Block {
        Block* next;
    };
    // Frees the thread's blocks when the thread ends.
    struct Keeper {
        ~Keeper() {
            t_closed = true;
            while (t_head) {
                Block* next = t_head->next;
                ::operator delete(t_head);
                t_head = next;
            }
        }
    };
    static constexpr size_t blockSize() { return sizeof(T) < sizeof(Block) ? sizeof(Block) : sizeof(T); }
    static void keeper() { static thread_local Keeper k; }

    // Plain thread-locals need no destruction, so they stay readable to the thread's very end.
    static thread_local Block* t_head;
    static thread_local bool t_closed;
};

template <typename T>
thread_local typename RecycledStorage<T>::Block* RecycledStorage<T>::t_head = nullptr;
template <typename T>
thread_local bool RecycledStorage<T>::t_closed = false;

// Declares a class's operator new and delete on its recycled storage.
#define RULES_RECYCLED_STORAGE(Class)                                                         \
    static void* operator new(size_t size) {                                                  \
        void* pointer = RecycledStorage<Class>::take(size);                                   \
        if (!pointer) throw std::bad_alloc();                                                 \
        return pointer;                                                                       \
    }                                                                                         \
    static void* operator new(size_t size, const std::nothrow_t&) noexcept {                  \
        return RecycledStorage<Class>::take(size);                                            \
    }                                                                                         \
    static void operator delete(void* pointer, size_t size) { RecycledStorage<Class>::give(pointer, size); }
