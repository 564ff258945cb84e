// Paints the document's art on the preview canvas from the draw list the worker sends
// (draw_wire.h): numbers in artwork points, y up, and a table of paint styles. Nothing is
// parsed but the small style table; each path is one Path2D.
'use strict';

const PAINT_OPS = {beginPath: 1, moveTo: 2, lineTo: 3, curveTo: 4, close: 5, paint: 6,
                   beginGroup: 7, endGroup: 8};

function paintArt(canvas, art) {
  const [width, height] = art.page;
  const g = canvas.getContext('2d');
  g.setTransform(1, 0, 0, 1, 0, 0);
  g.globalAlpha = 1;
  g.fillStyle = '#ffffff';
  g.fillRect(0, 0, canvas.width, canvas.height);
  if (!(width > 0 && height > 0)) return;
  const scale = canvas.width / width;
  g.setTransform(scale, 0, 0, -scale, 0, canvas.height);  // artwork y up
  const styles = art.styleTable || (art.styleTable = JSON.parse(art.styles));
  const ops = art.ops;
  const alpha = [1];
  let path = null, style = null, opacity = 1, stroked = -1;
  for (let i = 0; i < ops.length;) {
    switch (ops[i]) {
      case PAINT_OPS.beginPath:
        style = ops[i + 1];
        opacity = ops[i + 2];
        path = new Path2D();
        i += 3;
        break;
      case PAINT_OPS.moveTo: path.moveTo(ops[i + 1], ops[i + 2]); i += 3; break;
      case PAINT_OPS.lineTo: path.lineTo(ops[i + 1], ops[i + 2]); i += 3; break;
      case PAINT_OPS.curveTo:
        path.bezierCurveTo(ops[i + 1], ops[i + 2], ops[i + 3], ops[i + 4], ops[i + 5], ops[i + 6]);
        i += 7;
        break;
      case PAINT_OPS.close: path.closePath(); i += 1; break;
      case PAINT_OPS.paint: {
        const s = styles[style];
        g.globalAlpha = Math.min(1, Math.max(0, opacity)) * alpha[alpha.length - 1];
        if (s.fill) {
          g.fillStyle = s.fill;
          g.fill(path, s.evenOdd ? 'evenodd' : 'nonzero');
        }
        if (s.stroke) {
          if (stroked !== style) {  // stroke settings change with the style only
            g.strokeStyle = s.stroke;
            g.lineWidth = s.width;
            g.lineCap = s.cap;
            g.lineJoin = s.join;
            g.miterLimit = s.miter;
            g.setLineDash(s.dash);
            g.lineDashOffset = s.dashOffset;
            stroked = style;
          }
          g.stroke(path);
        }
        i += 1;
        break;
      }
      case PAINT_OPS.beginGroup:
        alpha.push(alpha[alpha.length - 1] * Math.min(1, Math.max(0, ops[i + 1])));
        i += 2;
        break;
      case PAINT_OPS.endGroup: alpha.pop(); i += 1; break;
      default: throw new Error('the draw list is damaged at ' + i);
    }
  }
}

// Client pixels over the canvas -> artwork points of the page the canvas shows.
function artworkPoint(canvas, page, clientX, clientY) {
  const r = canvas.getBoundingClientRect();
  const x = (clientX - r.left) / r.width * page[0];
  const y = page[1] - (clientY - r.top) / r.height * page[1];
  return [Math.round(x * 100) / 100, Math.round(y * 100) / 100];
}
