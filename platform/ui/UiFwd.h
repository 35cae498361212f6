#pragma once
// Forward declarations of the UI toolkit, for headers that only name it.

namespace engine {

class Canvas;
class CanvasGroup;
class RectTransform;
class Graphic;
class Image;
class Text;
class Button;
class Slider;
class ScrollList;
class Mask;
class UiInput;
class UiOverlay;
class PointerHandler;
struct PointerEventData;
struct UiRect;
struct UiSpace;

}  // namespace engine
