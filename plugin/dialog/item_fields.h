// The record word and value kind of a value item, read from the item table at compile time.
// Tables that move values between items and the record list only item numbers, in the order
// they visit them; naming an item that shows no record word fails to compile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "dialog/item_table.h"
#include "dialog/record_access.h"

namespace stormlace {

// The row of item `id`. Used only in constant expressions: a number the table lacks reaches
// the throw, which stops the compilation.
constexpr const DialogItemRow& itemRow(int32_t id) {
    for (const DialogItemRow& row : kDialogItems) {
        if (row.id == id) return row;
    }
    throw "the dialog has no such item";
}

// How an item of `kind` holds the value of its record word.
constexpr ValueKind valueKindOf(ItemKind kind) {
    switch (kind) {
        case ItemKind::CheckBox: return ValueKind::Boolean;
        case ItemKind::RealField: return ValueKind::Real;
        case ItemKind::IntegerField: return ValueKind::Integer;
        case ItemKind::Popup: return ValueKind::Popup;
        default: throw "the item shows no record word";
    }
}

constexpr ItemField itemField(int32_t id) {
    const DialogItemRow& row = itemRow(id);
    return ItemField{id, valueKindOf(row.kind), row.field};
}

template <size_t N>
constexpr std::array<ItemField, N> itemFields(const int32_t (&ids)[N]) {
    std::array<ItemField, N> fields{};
    for (size_t i = 0; i < N; ++i) fields[i] = itemField(ids[i]);
    return fields;
}

}  // namespace stormlace
