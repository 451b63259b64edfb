#pragma once
// An editor that holds a solved layout, so widgets inside it can find their cells. Message thread.
#include "layout/Result.h"

namespace cv::layout
{
class Editor
{
public:
    virtual ~Editor() = default;

    virtual const Result& layoutResult() const = 0;
};
} // namespace cv::layout
