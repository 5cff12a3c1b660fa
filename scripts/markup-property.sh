#!/bin/sh
# The markup renderer's property test over many seeded random cases (CTest runs a short set).
# Usage: scripts/markup-property.sh [build-dir] [cases] [seed]
set -e
build=${1:-build}
export TD_MARKUP_PROPERTY_CASES=${2:-2000}
export TD_MARKUP_PROPERTY_SEED=${3:-1}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
exec "$build/tests/markup/markup_property_tests" --gtest_filter='MarkupProperties.HoldForRandomMarkup'
