#pragma once
// The root object class of the model: every item a collection holds derives from it, so that a
// collection can release any item through one virtual destructor.

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;
};
