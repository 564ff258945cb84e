# The heavy record the benchmark scripts measure, as the tool's --set options (sourced).
heavy="--set lineSets=700 --set shapeKind=26 --set patternMode=1 --set lineColorMode=3
 --set shapeFillColorMode=4 --set shapeStrokeColorMode=1 --set randomOpacity=1
 --set curvatureX=50 --set curvatureY=-50 --set lineAngle=30 --set randomLineAngle=1
 --set shapeAngle=45 --set randomShapeAngle=1"
