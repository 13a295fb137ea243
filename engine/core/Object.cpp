/*
 * Ties each Object's lifetime to the block its weak references share.
 */
#include "engine/core/Object.h"

namespace engine {

void RefBlock::Free() {
    delete this;
}

Object::Object() : _block(new RefBlock{this, 1}) {}

Object::~Object() {
    _block->target = nullptr;
    _block->Release();
}

}  // namespace engine
