# Divides by zero.
	.text
	.globl	_main
_main:
	xorl	%ecx, %ecx
	movl	$1, %eax
	cltd
	idivl	%ecx
	ret
