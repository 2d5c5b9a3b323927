#pragma once
// The four props by number.

typedef int PropType;

constexpr PropType kPropTypeMagic = 1;
constexpr PropType kPropTypeShuffle = 2;
constexpr PropType kPropTypeHint = 3;
constexpr PropType kPropTypeUndo = 4;
