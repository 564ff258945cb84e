// A growing array of objects that never moves them: storage comes in chunks, each twice the
// size of the one before (the first holds kFirst), so growing never copies what is there, and
// memory is asked for a few times per doubling of the count rather than once per doubling
// with everything moved and the old storage given back. A process's first run fills fresh
// memory only once this way; the art store's slots (art_store.h) live in one.
//
// Element i lives in chunk k = floor(log2(i + kFirst)) - log2(kFirst), at i + kFirst - 2^k *
// kFirst. Objects are constructed as they are appended, not with their chunk, so storage not
// yet used is not touched.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>

namespace sl::host {

template <class T>
class ChunkedSlots {
public:
    static constexpr uint32_t kFirstShift = 8;
    static constexpr uint32_t kFirst = 1u << kFirstShift;  // objects in the first chunk
    static constexpr int kChunks = 33 - static_cast<int>(kFirstShift);  // for any uint32_t index

    ChunkedSlots() = default;
    ~ChunkedSlots() {
        while (size_ > 0) pop_back();
        for (int k = 0; k < kChunks; ++k) ::operator delete(chunks_[k], std::align_val_t{alignof(T)});
    }
    ChunkedSlots(const ChunkedSlots&) = delete;
    ChunkedSlots& operator=(const ChunkedSlots&) = delete;

    uint32_t size() const { return size_; }

    T& operator[](uint32_t i) { return *at(i); }
    const T& operator[](uint32_t i) const { return *const_cast<ChunkedSlots*>(this)->at(i); }

    // Appends a value-initialised object; throws std::bad_alloc having appended nothing.
    T& emplace_back() {
        const uint32_t k = chunkOf(size_);
        if (chunks_[k] == nullptr)
            chunks_[k] = static_cast<T*>(
                ::operator new(sizeof(T) * (uint64_t{kFirst} << k), std::align_val_t{alignof(T)}));
        T* place = at(size_);
        ::new (static_cast<void*>(place)) T();
        ++size_;
        return *place;
    }
    void pop_back() {
        --size_;
        at(size_)->~T();
    }

private:
    static uint32_t chunkOf(uint32_t i) {
        return static_cast<uint32_t>(std::bit_width(uint64_t{i} + kFirst)) - 1 - kFirstShift;
    }
    T* at(uint32_t i) {
        const uint32_t k = chunkOf(i);
        return chunks_[k] + (uint64_t{i} + kFirst - (uint64_t{kFirst} << k));
    }

    T* chunks_[kChunks] = {};
    uint32_t size_ = 0;
};

}  // namespace sl::host
